/*
 * Opens a legal page by searching the link's name for its Chinese title; with both titles present,
 * the user agreement wins.
 */
#include "app/Notices.h"

#include "engine/core/Settings.h"
#include "engine/device/UrlOpener.h"

namespace ringside {

void Notices::OpenLink(std::string_view name) {
    if (name.find("用户协议") != name.npos) {
        UrlOpener::Open(Settings::Get("userAgreementUrl"));
    } else if (name.find("隐私政策") != name.npos) {
        UrlOpener::Open(Settings::Get("privacyPolicyUrl"));
    }
}

}  // namespace ringside
