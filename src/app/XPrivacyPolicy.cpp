/*
 * Runs the consent panel: agreeing stores and saves the answer and removes the panel, while
 * cancelling quits the application. Start connects the buttons, begins the underlining and sends
 * link clicks to Notices. Underline gathers its ranges over several frames before it passes them
 * to the underline effect.
 */
#include "app/XPrivacyPolicy.h"

#include "app/Notices.h"
#include "common/XPrefs.h"
#include "engine/core/Application.h"
#include "engine/core/Text.h"

namespace ringside {

void XPrivacyPolicy::HyperStartEndInfo::Describe(Class<HyperStartEndInfo>& c) {
    c.Field("startIndex", &HyperStartEndInfo::startIndex).Field("endIndex", &HyperStartEndInfo::endIndex);
}

void XPrivacyPolicy::Describe(Class<XPrivacyPolicy>& c) {
    c.Base<Component>()
        .StaticProperty("IsAgree", &IsAgree)
        .StaticProperty("XPREFS_ARGEE_KEY", [] { return std::string(XPREFS_ARGEE_KEY); })
        .StaticProperty("XPREFS_ARGEE_VALUE", [] { return XPREFS_ARGEE_VALUE; })
        .Field("cancel", &XPrivacyPolicy::cancel)
        .Field("agree", &XPrivacyPolicy::agree)
        .Field("hyperlinkText", &XPrivacyPolicy::hyperlinkText)
        .Field("textExpand", &XPrivacyPolicy::textExpand)
        .Field("hyperIndexInfos", &XPrivacyPolicy::hyperIndexInfos)
        .Field("hyperIndex", &XPrivacyPolicy::hyperIndex, Access::ScriptOnly);
}

bool XPrivacyPolicy::IsAgree() {
    return XPrefs::GetInt(XPREFS_ARGEE_KEY, 0) == XPREFS_ARGEE_VALUE;
}

void XPrivacyPolicy::Start() {
    cancel->onClick.Add([] { Application::Quit(); });
    agree->onClick.Add([self = Ref(this)] { self->Agree(); });
    Underline();
    hyperlinkText->onHyperlinkClick = &Notices::OpenLink;
}

void XPrivacyPolicy::OnDestroy() {
    if (cancel) cancel->onClick.Clear();
    if (agree) agree->onClick.Clear();
}

void XPrivacyPolicy::Agree() {
    XPrefs::SetInt(XPREFS_ARGEE_KEY, XPREFS_ARGEE_VALUE);
    XPrefs::Save();
    Destroy(GetSceneObject());
}

Task<> XPrivacyPolicy::Underline() {
    const std::string text = hyperlinkText->GetText();
    // The length is in UTF-16 units, so a character beyond the basic plane counts as two.
    Log::Info("length {0} \n {1}", Text::ToUtf16(text).size(), text);
    if (!text.empty() && textExpand) {
        // Takes one range per frame, from a copy, because the list may change while the loop is
        // suspended.
        for (const HyperStartEndInfo& range : std::vector(hyperIndexInfos)) {
            hyperIndex.emplace(range.startIndex, range.endIndex);
            co_await NextFrame();
        }
    }
    // The scripts can reach `hyperIndex`, so it may hold ranges even when the loop added none.
    if (hyperIndex.empty() || !textExpand) co_return;

    std::vector<UiUnderline::Range> ranges;
    for (const auto& [start, end] : hyperIndex) ranges.push_back({start, end});
    // The ranges are set before the effect is enabled, so that it starts with them in place.
    textExpand->SetRanges(std::move(ranges));
    textExpand->SetEnabled(true);
}

}  // namespace ringside
