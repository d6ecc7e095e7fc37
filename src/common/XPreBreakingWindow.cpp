#include "common/XPreBreakingWindow.h"

#include "engine/assets/Assets.h"
#include "engine/scene/Instantiate.h"

namespace ringside {
namespace {

template <class T>
Ref<T> PartAt(Transform& root, std::string_view path) {
    const Ref<Transform> child = root.Find(path);
    Ref<T> part = child ? child->GetSceneObject().GetComponent<T>() : nullptr;
    if (!part) throw Error("the dialog has no {} at \"{}\"", ClassOf<T>().GetName(), path);
    return part;
}

}  // namespace

Ref<SceneObject> ShowOnCanvas(std::string_view templateName) {
    const Ref<SceneObject> original = Assets::Load<SceneObject>(templateName);
    if (!original) return nullptr;
    const Ref<SceneObject> canvas = SceneObject::Find("UI/Canvas");
    Ref<SceneObject> copy = Instantiate(original, canvas ? &canvas->GetTransform() : nullptr);
    copy->name = templateName;
    copy->SetActive(true);
    return copy;
}

void XPreBreakingWindow::Describe(Class<XPreBreakingWindow>& c) {
    using Self = XPreBreakingWindow;
    using String = std::string;
    c.Base<Component>()
        .Function("ShowBreakingWindow", &ShowBreakingWindow)
        .Function("CloseBreakingWidnow", &CloseBreakingWidnow)
        .Method("ShowBreackingInfo", Overload<String, String, String, Action>(&Self::ShowBreackingInfo))
        .Method("ShowBreackingInfo", Overload<String, String, String, String, Action, Action>(&Self::ShowBreackingInfo))
        .Method<&Self::ClearWindowOnClick>("ClearWindowOnClick")
        .Method<&Self::RefreshWindowOnClick>("RefreshWindowOnClick")
        .Method<&Self::CloseMe>("CloseMe")
        .Holds(&Self::_title, &Self::_content, &Self::_confirmText, &Self::_cancleText, &Self::_confirm,
               &Self::_cancle);
}

Ref<XPreBreakingWindow> XPreBreakingWindow::ShowBreakingWindow() {
    const Ref<SceneObject> window = ShowOnCanvas(windowName);
    if (!window) return nullptr;
    UiRect& rect = UiRect::Of(*window);
    rect.Stretch();
    rect.SetAnchoredPosition3D({});
    rect.SetLocalScale(Vector3(1));
    return window->AddComponent<XPreBreakingWindow>();
}

void XPreBreakingWindow::CloseBreakingWidnow() {
    const Ref<SceneObject> window = SceneObject::Find(windowName);
    if (!window) return;
    // It lives until the end of the frame, and the next call must not find it again.
    window->SetActive(false);
    Destroy(window);
}

void XPreBreakingWindow::ShowBreackingInfo(std::string title, std::string content, std::string buttonText,
                                           Action confirmCallback) {
    FindParts();
    _title->SetText(std::move(title));
    _content->SetText(std::move(content));
    _confirmText->SetText(std::move(buttonText));
    _confirm->onClick.Add(std::move(confirmCallback));
    _cancle->GetSceneObject().SetActive(false);
}

void XPreBreakingWindow::ShowBreackingInfo(std::string title, std::string content, std::string confirmText,
                                           std::string cancleText, Action confirmCallback, Action cancleCallBack) {
    RefreshWindowOnClick(std::move(confirmCallback), std::move(cancleCallBack));
    _content->SetText(std::move(content));
    if (!title.empty()) _title->SetText(std::move(title));
    if (!confirmText.empty()) _confirmText->SetText(std::move(confirmText));
    if (!cancleText.empty()) _cancleText->SetText(std::move(cancleText));
}

void XPreBreakingWindow::ClearWindowOnClick() {
    FindParts();
    _confirm->onClick.Clear();
    _cancle->onClick.Clear();
}

void XPreBreakingWindow::RefreshWindowOnClick(Action confirmCallback, Action cancleCallBack) {
    FindParts();
    _confirm->onClick.Add(std::move(confirmCallback));
    _cancle->onClick.Add(std::move(cancleCallBack));
}

void XPreBreakingWindow::CloseMe() {
    if (IsAlive()) Destroy(GetSceneObject());
}

void XPreBreakingWindow::FindParts() {
    Transform& root = GetTransform();
    if (_isInited) return;
    _title = PartAt<UiText>(root, "Background/Title/Title");
    _content = PartAt<UiText>(root, "Mask/Content");
    _confirm = PartAt<Button>(root, "ButtonContainer/Confirm");
    _confirmText = PartAt<UiText>(root, "ButtonContainer/Confirm/Text");
    _cancle = PartAt<Button>(root, "ButtonContainer/Cancle");
    _cancleText = PartAt<UiText>(root, "ButtonContainer/Cancle/Text");
    _isInited = true;
}

}  // namespace ringside
