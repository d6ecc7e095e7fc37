#pragma once

#include "platform/PlatformCallback.h"
#include "platform/services/AdService.h"
#include "platform/services/AgeControlService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/SignInService.h"
#include "platform/services/WebViewService.h"

namespace ringside {

/// The outside services that the adapters talk to. Whoever starts the client fills every one in.
struct PlatformServices {
    /// The keeper has to outlast the services' threads.
    PlatformServices() { Service<SharedCallback::Keeper>(); }

    static PlatformServices& Get() { return Service<PlatformServices>(); }

    std::unique_ptr<SignInService> signIn;
    std::unique_ptr<AgeControlService> ageControl;
    std::unique_ptr<AdService> ads;
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<WebViewService> webView;
};

/// What the client expects to find over the Android bridge.
namespace AndroidNames {

inline constexpr std::string_view activityClass = "com.plimvo.XVantuPlayerActivity";
inline constexpr std::string_view joinGroup = "joinQQGroup";

inline constexpr std::string_view attributionClass = "ringside.attribution.ReportHelper";
inline constexpr std::string_view reportRegister = "onEventRegister";
inline constexpr std::string_view reportPurchase = "onEventPurchase";

}  // namespace AndroidNames

/// A truth as the services' logs spell it.
inline const char* TrueOrFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace ringside
