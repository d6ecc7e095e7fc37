/*
 * Runs the boot screen: progress and version, the consent toggle, and one window that the
 * agreement and the age notice share. Consent is a single integer in the preferences, which the
 * toggle writes through StoreConsent and IsAgreementTrip reads back. ToggleWindow opens or closes
 * the shared window, and UpdateAdtiaddctionWindow refills it at each opening. Longer texts are
 * taken from the scripts' language table where it has them, and otherwise from built-in ones,
 * since this screen is up before a runtime exists.
 */
#include "app/XBootstrap.h"

#include "app/Notices.h"
#include "app/XLanguageText.h"
#include "common/GLog.h"
#include "common/XPreBreakingWindow.h"
#include "common/XPrefs.h"
#include "engine/ui/ScrollView.h"
#include "ui/HyperlinkText.h"
#include "ui/tween/XStaticSkeltow.h"

namespace ringside {
namespace {

constexpr int frameRate = 30;
// Both the default for a missing entry and the value stored when consent is withdrawn, so the two
// cases read alike.
constexpr int noConsent = -1;

// In the scripts' language table.
constexpr int ageNoticeId = 104019;
constexpr int agreementId = 101807;
constexpr int reminderId = 101809;

struct Shared {
    Ref<XBootstrap> instance;
};

int StoredConsent() {
    return XPrefs::GetInt(XBootstrap::XBootstrapPrefs, noConsent);
}

// Runs at each change of the toggle, but logs and saves only a real change. A first tick turns -1
// into 6 and is saved; setting 6 over 6 is not.
void StoreConsent(bool given) {
    const int value = given ? XBootstrap::XBootstrapPrefsValue : noConsent;
    // Compared before SetInt, after which StoredConsent would already return the new value.
    const bool changes = value != StoredConsent();
    XPrefs::SetInt(XBootstrap::XBootstrapPrefs, value);
    if (!changes) return;
    GLog::LogWarning("agreement new Value {0}", value);
    XPrefs::Save();
}

// A missing text and an empty one both give the built-in text, and so does the time before the
// runtime is open.
std::string LangTextOr(int id, std::string_view builtIn) {
    const std::string text = XLanguageText::GetLangText(id).value_or("");
    return text.empty() ? std::string(builtIn) : text;
}

// A path that leads nowhere, or to an object without a text, is skipped.
void SetTextAt(Transform& root, std::string_view path, std::string text) {
    const Ref<Transform> child = root.Find(path);
    if (const auto label = child ? child->GetSceneObject().GetComponent<UiText>() : nullptr)
        label->SetText(std::move(text));
}

}  // namespace

// The scripts can set `instance` as well as read it, while the other static properties have only a
// getter. The strings are the names that the scripts use.
void XBootstrap::Describe(Class<XBootstrap>& c) {
    c.Base<Component>()
        .StaticProperty("instance", &GetSingleton, [](const Ref<XBootstrap>& to) { Service<Shared>().instance = to; })
        .StaticProperty("XBootstrapPrefs", [] { return std::string(XBootstrapPrefs); })
        .StaticProperty("XBootstrapPrefsValue", [] { return XBootstrapPrefsValue; })
        .StaticProperty("adtiaddctionContentText", [] { return std::string(Notices::ageRating); })
        .Field("progressValue", &XBootstrap::progressValue)
        .Field("version", &XBootstrap::version)
        .Field("progressState", &XBootstrap::progressState)
        .Field("progressBar", &XBootstrap::progressBar)
        .Field("prompt", &XBootstrap::prompt)
        .Field("addictionText", &XBootstrap::addictionText)
        .Field("logicImages", &XBootstrap::logicImages)
        .Field("promptText", &XBootstrap::promptText)
        .Field("zoneButton", &XBootstrap::zoneButton)
        .Field("startButton", &XBootstrap::startButton)
        .Field("Bottom", &XBootstrap::Bottom)
        .Field("AntiaddictionWindow", &XBootstrap::AntiaddictionWindow)
        .Field("AntiaddictionButton", &XBootstrap::AntiaddictionButton)
        .Field("PrivacyConsent", &XBootstrap::PrivacyConsent)
        .Function("GetSingleton", &GetSingleton)
        .Function("IsAgreementTrip", &IsAgreementTrip)
        .Method<&XBootstrap::SetProgress>("SetProgress")
        .Method<&XBootstrap::SetVersion>("SetVersion")
        .Method<&XBootstrap::SetPrompt>("SetPrompt")
        .Method<&XBootstrap::SetAddiction>("SetAddiction")
        .Method<&XBootstrap::SetAddictionText>("SetAddictionText")
        .Method<&XBootstrap::ShowLoginMessage>("ShowLoginMessage", "Cn")
        .Method<&XBootstrap::UpdateAdtiaddctionWindow>("UpdateAdtiaddctionWindow")
        .Method<&XBootstrap::OpenAgreement>("OpenAgreement")
        .Method<&XBootstrap::Clearup>("Clearup");
}

Ref<XBootstrap> XBootstrap::GetSingleton() {
    return Service<Shared>().instance;
}

// The answer depends on the stored consent alone; it is true even when no dialog could be opened.
bool XBootstrap::IsAgreementTrip() {
    if (StoredConsent() == XBootstrapPrefsValue) return false;
    const std::string reminder = LangTextOr(reminderId, "需要勾选并同意用户协议及隐私政策后才可开始游戏");
    if (const auto dialog = XPreBreakingWindow::ShowBreakingWindow()) {
        dialog->ShowBreackingInfo("提示", reminder, "确定", [dialog] { dialog->CloseMe(); });
    }
    return true;
}

// The bar moves to the new value in a short tween, while the two texts change at once.
void XBootstrap::SetProgress(float progress, std::string text, std::string state) {
    XStaticSkeltow::DOFillAmount(Ref<Object>(progressBar), progress, 0.1f);
    if (progressValue) progressValue->SetText(std::move(text));
    if (progressState) progressState->SetText(std::move(state));
}

// Adds an "r" to the version: "1.2.3" is shown as "1.2.3r".
void XBootstrap::SetVersion(std::string_view ver) {
    if (version) version->SetText(fmt::format("{}r", ver));
}

void XBootstrap::SetPrompt(std::string text) {
    if (prompt) prompt->SetText(std::move(text));
}

void XBootstrap::SetAddiction(bool shown) {
    addictionText->GetSceneObject().SetActive(shown);
}

void XBootstrap::SetAddictionText(std::string text) {
    addictionText->SetText(std::move(text));
}

void XBootstrap::ShowLoginMessage(std::string_view imageName) {
    SetAddiction(true);
    if (imageName.empty()) return;
    // Goes over a copy, so that a change to `logicImages` while objects are switched does not
    // upset the loop. With "Cn", images of that name are shown and the others hidden.
    for (const Ref<UiImage>& image : std::vector(logicImages)) {
        if (image) image->GetSceneObject().SetActive(image->GetSceneObject().name == imageName);
    }
}

void XBootstrap::UpdateAdtiaddctionWindow(std::string title, std::string desc, std::string contentText) {
    const Ref<SceneObject> window = AntiaddictionWindow->GetSceneObject();
    const Ref<ScrollView> view = window->GetComponentInChildren<ScrollView>(true);
    // Without a scroll view nothing is changed, not even the title.
    if (!view) return;
    const Ref<UiRect> content = view->content;
    SetTextAt(*content, "Text", std::move(contentText));
    SetTextAt(*content, "Desc", std::move(desc));
    SetTextAt(window->GetTransform(), "Trip/Title", std::move(title));
    // Stops any scrolling left from the previous text and returns to the top, keeping the
    // horizontal position, so that the new text begins at its first line.
    view->velocity = {};
    content->SetAnchoredPosition({content->GetAnchoredPosition().x, 0});
    // Comes after the texts are set, because they decide the size of the content.
    content->Layout();
}

void XBootstrap::OpenAgreement() {
    try {
        // A call that closes the window ends here, with its text untouched.
        if (!ToggleWindow()) return;
        // Asks with an empty fallback, so that the use of the built-in text can be logged.
        std::string text = LangTextOr(agreementId, "");
        if (text.empty()) {
            Log::Warning("加载不到 lang Text。暴力写入");
            text = Notices::consent;
        }
        UpdateAdtiaddctionWindow("用户协议及隐私政策", "", std::move(text));
    } catch (const std::exception& error) {
        GLog::LogError("OpenAgreement Faild e{0}", error.what());
        // Logged and then passed on, so the caller still learns of the failure.
        throw;
    }
}

// The test lets it be called again after the screen is gone.
void XBootstrap::Clearup() {
    if (IsAlive()) Destroy(GetSceneObject());
}

void XBootstrap::Awake() {
    Service<Shared>().instance = this;
    // A failure in the consent setup is only logged, so the links below are still set up.
    try {
        AntiaddictionButton->GetSceneObject().SetActive(true);
        SetUpConsent();
    } catch (const std::exception& error) {
        GLog::LogError("{0}", error.what());
    }

    // The start button and its link text are both optional; without them Awake is done.
    const auto links = startButton ? startButton->GetSceneObject().GetComponentInChildren<HyperlinkText>() : nullptr;
    if (!links) return;
    links->SetInnerTextColor(Color::FromBytes(47, 255, 228));
    links->onHyperlinkClick = &Notices::OpenLink;
}

void XBootstrap::Start() {
    SetPrompt("");
    Clock::SetTargetFrameRate(frameRate);
    // The window starts closed, so that the first ToggleWindow opens it.
    AntiaddictionWindow->GetSceneObject().SetActive(false);
    AntiaddictionWindow->onClick.Add([self = Ref(this)] { self->ToggleWindow(); });
    AntiaddictionButton->onClick.Add([self = Ref(this)] { self->OpenAgeNotice(); });
}

void XBootstrap::OnDestroy() {
    // After a restart a newer boot screen may already have taken the place.
    if (GetSingleton() == this) Service<Shared>().instance = nullptr;
    // Takes the sprite off the background, so that the image no longer holds on to it.
    const Ref<Transform> background = GetTransform().Find("Background");
    if (const auto image = background ? background->GetSceneObject().GetComponent<UiImage>() : nullptr) {
        image->SetSprite(nullptr);
    }
}

// The handler is added before the stored state is restored. If that triggers it, StoreConsent
// finds 6 over 6, or -1 over a missing entry, and saves nothing.
void XBootstrap::SetUpConsent() {
    PrivacyConsent->onValueChanged.Add(&StoreConsent);
    PrivacyConsent->GetSceneObject().SetActive(true);
    PrivacyConsent->SetOn(StoredConsent() == XBootstrapPrefsValue);
}

// Both notices use this one window, so asking for either while the other is open closes it.
bool XBootstrap::ToggleWindow() {
    const Ref<SceneObject> window = AntiaddictionWindow->GetSceneObject();
    window->SetActive(!window->IsActiveSelf());
    return window->IsActiveSelf();
}

// Fills the window again at each opening, because it may still hold the agreement.
void XBootstrap::OpenAgeNotice() {
    if (ToggleWindow())
        UpdateAdtiaddctionWindow("适龄提示说明", "适龄提示", LangTextOr(ageNoticeId, Notices::ageRating));
}

}  // namespace ringside
