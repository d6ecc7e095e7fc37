/*
 * Starts the analytics service with the configured key and records each event after parsing it.
 */
#include "platform/UmengSDK.h"

#include "engine/core/Settings.h"
#include "platform/TrackedEvent.h"
#include "platform/services/PlatformServices.h"

namespace ringside {
namespace {

#ifdef NDEBUG
constexpr bool isDevelopmentBuild = false;
#else
// Service logging is on unless the build defines NDEBUG.
constexpr bool isDevelopmentBuild = true;
#endif

}  // namespace

void UmengSDK::Init() {
    AnalyticsService& analytics = *PlatformServices::Get().analytics;
    analytics.Start(Settings::Get("umengAppkey"), "umeng");
    analytics.SetLogging(isDevelopmentBuild);
}

void UmengSDK::TrackEvent(std::string_view query) {
    const TrackedEvent event(query);
    // An event without parameters passes an empty optional, not an empty dictionary.
    PlatformServices::Get().analytics->RecordEvent(event.GetKey(), event.ToStringDic());
}

}  // namespace ringside
