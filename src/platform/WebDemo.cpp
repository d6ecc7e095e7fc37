/*
 * Shows the policy page in the platform's web view and controls the buttons around it. `Awake`
 * connects the load and close buttons, `Init` hooks the address display up once, and `Load` shows
 * the view. `_showsView` remembers an open view so that disabling the component closes it too.
 */
#include "platform/WebDemo.h"

#include "engine/core/Settings.h"
#include "engine/ui/UiControl.h"
#include "platform/services/PlatformServices.h"

namespace ringside {
namespace {

WebViewService& WebView() {
    return *PlatformServices::Get().webView;
}

/// With its scheme and port.
std::string HostOf(const std::string& url) {
    const size_t slashes = url.find("//");
    return url.substr(0, url.find('/', slashes == url.npos ? 0 : slashes + 2));
}

void OnClick(const Ref<SceneObject>& object, Action action) {
    // A missing object or button is skipped, so the button fields may stay unset.
    if (const auto button = object ? object->GetComponent<Button>() : nullptr) button->onClick.Add(std::move(action));
}

}  // namespace

void WebDemo::Describe(Class<WebDemo>& c) {
    c.Base<Component>()
        .StaticProperty("webUrl", &webUrl)
        .Field("top", &WebDemo::top)
        .Field("bottom", &WebDemo::bottom)
        .Field("left", &WebDemo::left)
        .Field("right", &WebDemo::right)
        .Field("msgContent", &WebDemo::msgContent)
        .Field("inputField", &WebDemo::inputField)
        .Field("isInit", &WebDemo::isInit, Access::ReadOnly)
        .Field("btnLoad", &WebDemo::btnLoad)
        .Field("btnClose", &WebDemo::btnClose)
        .Field("btnLocalUrl", &WebDemo::btnLocalUrl)
        .Field("btnCallJs", &WebDemo::btnCallJs)
        .Method<&WebDemo::Init>("Init")
        .Method<&WebDemo::Load>("Load")
        .Method<&WebDemo::Close>("Close");
}

std::string WebDemo::webUrl() {
    // `patchRoot` is read even when `policyHost` is set, since arguments are evaluated before the
    // call.
    return Settings::Get("policyHost", HostOf(Settings::Get("patchRoot"))) + "/mlpolicy.html";
}

void WebDemo::Init() {
    // A second call would register the listener twice.
    if (std::exchange(isInit, true)) return;
    ShowOnlyCloseButton();
    // The listener holds a Ref to this component and stays registered until `OnDestroy` removes
    // it.
    _loadingListener = WebView().onLoadingUrl.Add([self = Ref(this)](const std::string& url) {
        if (self->msgContent) self->msgContent->SetText(url);
    });
}

void WebDemo::Load() {
    ShowOnlyCloseButton();
    const std::string url = webUrl();
    WebView().Show({top, bottom, left, right});
    // Set before the page loads, so an exception in `Load` still leaves `OnDisable` a view to
    // close.
    _showsView = true;
    WebView().Load(url);
    Log::Info("webUrl {}", url);
}

void WebDemo::Close() {
    ShowOnlyCloseButton();
    GetSceneObject().SetActive(false);
    WebView().Close();
}

void WebDemo::Dispose() {
    if (isInit) WebView().Dispose();
}

void WebDemo::Awake() {
    OnClick(btnLoad, [self = Ref(this)] { self->Load(); });
    OnClick(btnClose, [self = Ref(this)] { self->Close(); });
}

void WebDemo::OnDestroy() {
    // The services may be gone by now, so they are looked up and tested here instead of going
    // through `WebView()`.
    const auto* services = Services::Find<PlatformServices>();
    if (_loadingListener && services && services->webView) services->webView->onLoadingUrl.Remove(_loadingListener);
}

void WebDemo::OnDisable() {
    // Clearing the flag makes repeated disabling close the view once per `Load`.
    if (std::exchange(_showsView, false)) WebView().Close();
}

void WebDemo::ShowOnlyCloseButton() {
    for (const Ref<SceneObject>& button : {btnLoad, btnLocalUrl, btnCallJs, btnClose}) {
        if (button) button->SetActive(button == btnClose);
    }
}

}  // namespace ringside
