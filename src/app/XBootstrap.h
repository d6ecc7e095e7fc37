#pragma once

#include "engine/ui/UiControl.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace ringside {

/// The boot screen. The root and the updater drive its progress and version; the scripts drive the rest, and remove it
/// when the game takes over.
class XBootstrap : public Component {
public:
    static constexpr std::string_view templateName = "XBootstrap";
    /// The preference that holds the consent, and its value once that is given.
    static constexpr const char* XBootstrapPrefs = "XBootstrap";
    static constexpr int XBootstrapPrefsValue = 6;

    static void Describe(Class<XBootstrap>& c);

    /// Empty while there is no boot screen.
    static Ref<XBootstrap> GetSingleton();
    /// True when consent is missing, and the reminder is then on screen.
    static bool IsAgreementTrip();

    void SetProgress(float progress, std::string text, std::string state);
    void SetVersion(std::string_view ver);
    void SetPrompt(std::string text);

    // The login message strip.
    void SetAddiction(bool shown);
    void SetAddictionText(std::string text);
    /// Also shows exactly those of `logicImages` that have this name, unless it is empty.
    void ShowLoginMessage(std::string_view imageName);

    void UpdateAdtiaddctionWindow(std::string title, std::string desc, std::string contentText);
    /// Opens the notice window on the agreement, or closes it when it is open.
    void OpenAgreement();
    void Clearup();

    Ref<UiText> progressValue, version, progressState;
    Ref<UiImage> progressBar;
    Ref<UiText> prompt, addictionText;
    std::vector<Ref<UiImage>> logicImages;
    std::vector<std::string> promptText;
    Ref<Button> zoneButton, startButton;
    Ref<UiRect> Bottom;
    /// The notice window is itself a button, which closes it.
    Ref<Button> AntiaddictionWindow, AntiaddictionButton;
    Ref<Toggle> PrivacyConsent;

private:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetUpConsent();
    /// Whether the window is open afterwards.
    bool ToggleWindow();
    void OpenAgeNotice();
};

}  // namespace ringside
