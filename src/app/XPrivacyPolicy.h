#pragma once

#include "engine/ui/UiControl.h"
#include "ui/HyperlinkText.h"

namespace ringside {

/// Asks for consent to the user agreement and the privacy policy, which its text links to. Agreeing is remembered;
/// cancelling quits.
class XPrivacyPolicy : public Component {
public:
    /// In UTF-16 units of the text as it is shown, up to but without `endIndex`.
    struct HyperStartEndInfo {
        static void Describe(Class<HyperStartEndInfo>& c);

        int startIndex = 0;
        int endIndex = 0;
    };

    static constexpr std::string_view templateName = "XPrivacyPolicy";
    /// The preference that holds the consent, and its value once that is given.
    static constexpr const char* XPREFS_ARGEE_KEY = "XPREFS_ARGEE_KEY";
    static constexpr int XPREFS_ARGEE_VALUE = 1;

    static void Describe(Class<XPrivacyPolicy>& c);

    static bool IsAgree();

    Ref<Button> cancel, agree;
    Ref<HyperlinkText> hyperlinkText;
    Ref<UiUnderline> textExpand;
    /// What to underline, and the same as a map from start to end, which fills in the first frames.
    std::vector<HyperStartEndInfo> hyperIndexInfos;
    std::map<int, int> hyperIndex;

private:
    void Start() override;
    void OnDestroy() override;

    void Agree();
    Task<> Underline();
};

}  // namespace ringside
