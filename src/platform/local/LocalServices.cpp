#include "platform/local/LocalServices.h"

#include "engine/core/Settings.h"
#include "engine/device/AndroidBridge.h"
#include "platform/local/LocalAds.h"
#include "platform/local/LocalAgeControl.h"
#include "platform/local/LocalAnalytics.h"
#include "platform/local/LocalSignIn.h"
#include "platform/local/LocalWebView.h"
#include "platform/services/PlatformServices.h"

namespace ringside {
namespace {

// Needs at least two arguments, the second of them a string; `at` and `std::get` throw otherwise.
// The result tells the caller whether the setting counts the chat app as installed.
Value JoinGroup(const std::vector<Value>& args) {
    const auto& key = std::get<std::string>(args.at(1));
    const bool isInstalled = Settings::Get("standIns.chatAppInstalled", true);
    if (isInstalled) Log::Info("The chat app would now open the group {}", key);
    return isInstalled;
}

}  // namespace

void InstallLocalServices() {
    PlatformServices& services = PlatformServices::Get();
    services.signIn = std::make_unique<LocalSignIn>();
    services.ageControl = std::make_unique<LocalAgeControl>();
    services.ads = std::make_unique<LocalAds>();
    services.analytics = std::make_unique<LocalAnalytics>();
    services.webView = std::make_unique<LocalWebView>();

    AndroidClass activity{.name = std::string(AndroidNames::activityClass)};
    activity.methods.emplace(AndroidNames::joinGroup, &JoinGroup);
    // Must precede the next line, which moves `activity` and its name away.
    AndroidBridge::SetActivityClass(activity.name);
    AndroidBridge::Define(std::move(activity));

    AndroidClass attribution{.name = std::string(AndroidNames::attributionClass)};
    for (const std::string_view method : {AndroidNames::reportRegister, AndroidNames::reportPurchase}) {
        // Binds the name as the first argument, so that both methods share one function and the
        // recorded line still tells them apart. The bound view stays valid because it points at a
        // constant.
        attribution.staticMethods.emplace(method, std::bind_front(&RecordAttribution, method));
    }
    AndroidBridge::Define(std::move(attribution));
}

}  // namespace ringside
