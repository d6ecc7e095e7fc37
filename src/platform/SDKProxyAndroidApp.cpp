/*
 * Splits the proxy's work between two targets. Ad calls go to the one `plusAds` object, which
 * `Init` creates, so `Init` has to run before `LoadAd`, `IsAdCached` or `PlayAd`. Stop, tracking,
 * login and logout look up the bridge singleton anew on each call and pass nothing on when there
 * is none.
 */
#include "platform/SDKProxyAndroidApp.h"

#include "platform/TrackedEvent.h"
#include "platform/TradPlusAds.h"
#include "platform/XAppSdk.h"

namespace ringside {

void SDKProxyAndroidApp::Describe(Class<SDKProxyAndroidApp>& c) {
    c.Base<SDKProxyAndroid>()
        .Constructor<>()
        .Field("plusAds", &SDKProxyAndroidApp::plusAds)
        .Method<&SDKProxyAndroidApp::Login>("googleLogin")
        .Method<&SDKProxyAndroidApp::Logout>("Logout");
}

void SDKProxyAndroidApp::Init(const Ref<SDKConfig>& /*config*/) {
    // An object already in this registered field is kept; only its own `Init` runs again.
    if (!plusAds) plusAds = New<TradPlusAds>();
    plusAds->Init();
}

void SDKProxyAndroidApp::Stop() {
    if (const Ref<XAppSdk> bridge = XAppSdk::GetSingleton()) bridge->Stop();
}

void SDKProxyAndroidApp::LoadAd(std::string_view /*query*/) {
    plusAds->Load();
}

bool SDKProxyAndroidApp::IsAdCached(std::string_view /*query*/) {
    return plusAds->IsAdCached();
}

void SDKProxyAndroidApp::PlayAd(std::string_view query, PlatformCallback callback) {
    Log::Info("SDKProxyAndroidApp PlayAd");
    // The temporary Ref keeps the object alive for the whole call: when no ad is ready the
    // callback runs inside it, and may replace `plusAds`.
    Ref(plusAds)->PlayAd(query, std::move(callback));
}

void SDKProxyAndroidApp::TrackEvent(std::string_view query) {
    // Parsed before the bridge is looked up, so a malformed query throws with or without one.
    const TrackedEvent event(query);
    // Doubled braces are literal ones to fmt: the map {"a":1} gives {"data":{"a":1}}, and no map
    // gives {"data":{}}.
    const std::string trace = fmt::format(R"({{"data":{}}})", event.MapAsJson());
    Log::Info("xAppSdkTrace strData {}", trace);
    if (const Ref<XAppSdk> bridge = XAppSdk::GetSingleton()) bridge->Trace(event.GetKey(), trace);
}

void SDKProxyAndroidApp::Login(std::string_view /*query*/, PlatformCallback callback) {
    Log::Info("SDKProxyAndroidApp googleLogin");
    if (const Ref<XAppSdk> bridge = XAppSdk::GetSingleton()) bridge->Login(std::move(callback));
}

void SDKProxyAndroidApp::Logout(PlatformCallback callback) {
    Log::Info("SDKProxyAndroidApp Logout");
    if (const Ref<XAppSdk> bridge = XAppSdk::GetSingleton()) bridge->Logout(std::move(callback));
}

}  // namespace ringside
