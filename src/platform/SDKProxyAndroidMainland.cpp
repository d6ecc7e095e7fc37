/*
 * Connects sign-in, ads and analytics to the proxy's calls and gives the first two a way into its
 * result queue. `Init` creates the sign-in component and the ad object, so it has to precede the
 * login, age-control start and ad calls; `getCurrentPlayerAge` and `TrackEvent` cope without their
 * objects. Services post a result through `Post` or the shared queue, and `Update` drains it.
 */
#include "platform/SDKProxyAndroidMainland.h"

#include "engine/scene/SceneObject.h"
#include "platform/SDK.h"
#include "platform/SdkCallBack.h"
#include "platform/TapSDK.h"
#include "platform/TradPlusAds.h"
#include "platform/UmengSDK.h"
#include "platform/XAppSdk.h"

namespace ringside {

using Mainland = SDKProxyAndroidMainland;

void Mainland::Describe(Class<Mainland>& c) {
    c.Base<SDKProxyAndroid>()
        .Constructor<>()
        .Field("plusAds", &Mainland::plusAds)
        .Field("Umeng", &Mainland::Umeng)
        .Method<&Mainland::DisptachSdkcallBack>("DisptachSdkcallBack")
        .Method("Post", Overload<int, std::string, PlatformCallback>(&Mainland::Post))
        .Method("Post", Overload<std::optional<PendingResult>>(&Mainland::Post))
        .Method<&Mainland::StartUp>("StartUp")
        .Method<&Mainland::getCurrentPlayerAge>("getCurrentPlayerAge")
        .Holds(&Mainland::tapSDK);
}

void Mainland::Init(const Ref<SDKConfig>& /*config*/) {
    if (!tapSDK) tapSDK = SDK::GetHost()->AddComponent<TapSDK>();
    // Set as soon as the component exists, because it posts its results through this reference
    // without testing it.
    tapSDK->SetSDKProxyAndroid(this);
    if (!plusAds) plusAds = New<TradPlusAds>();
    // Passing the proxy hands the ad listener the queue; the overload without arguments would
    // leave it answering directly.
    plusAds->Init(this);
}

void Mainland::Stop() {
    if (const Ref<XAppSdk> bridge = XAppSdk::GetSingleton()) bridge->Stop();
}

void Mainland::Post(int code, std::string msg, PlatformCallback callback) {
    // `SdkCallBack` adds no members to `PendingResult`, so nothing is lost when it converts to the
    // other overload's parameter. Post(1, "x", f) queues code 1 with {"code":1,"msg":"x"}.
    if (callback) Post(SdkCallBack(code, {code, std::move(msg)}, SharedCallback(std::move(callback))));
}

void Mainland::Post(std::optional<PendingResult> call) {
    if (!call) return Log::Error(" Post faild sdkcallback null");
    queueCallback->Post(std::move(*call));
}

void Mainland::login(std::string_view /*query*/, PlatformCallback callback) {
    // Later logins find the object and skip its start.
    if (!Umeng) (Umeng = New<UmengSDK>())->Init();
    tapSDK->LocalLogin(std::move(callback));
}

void Mainland::loginOut(std::string_view /*query*/, PlatformCallback callback) {
    tapSDK->LoginOut(std::move(callback));
}

void Mainland::StartUp(std::string_view /*query*/, PlatformCallback callback) {
    tapSDK->AntiaddStartup(std::move(callback));
}

int Mainland::getCurrentPlayerAge() const {
    // The entered check comes first because asking for the age limit would itself start the
    // services. Logging out clears the entered state, so the result is -2 again afterwards.
    return tapSDK && tapSDK->isEnteredGame() ? tapSDK->getCurrentUserAgeLimit() : -2;
}

void Mainland::LoadAd(std::string_view /*query*/) {
    plusAds->Load();
}

bool Mainland::IsAdCached(std::string_view /*query*/) {
    return plusAds->IsAdCached();
}

void Mainland::PlayAd(std::string_view query, PlatformCallback callback) {
    Ref(plusAds)->PlayAd(query, std::move(callback));
}

void Mainland::TrackEvent(std::string_view query) {
    // Until the first `login` events are dropped unparsed, so a malformed query throws only after
    // it.
    if (Umeng) Umeng->TrackEvent(query);
}

}  // namespace ringside
