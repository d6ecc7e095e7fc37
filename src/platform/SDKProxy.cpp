/*
 * Registers the config's fields and the proxy's operations under the names that scripts use. The
 * operations are virtual, so a call through this one registration reaches a channel's override. A
 * channel that names SDKProxy as its base, as SDKProxyAndroid does, therefore need not list them
 * again.
 */
#include "platform/SDKProxy.h"

namespace ringside {

// The quoted names are what scripts see, so a member can be renamed in C++ as long as its string
// stays.
void SDKConfig::Describe(Class<SDKConfig>& c) {
    c.Constructor<>()
        .Field("debug", &SDKConfig::debug)
        .Field("PangleAppId", &SDKConfig::PangleAppId)
        .Field("PangleAppName", &SDKConfig::PangleAppName)
        .Field("AdmobAppId", &SDKConfig::AdmobAppId)
        .Field("AdRewardVideoId", &SDKConfig::AdRewardVideoId)
        .Field("AppflyerAppId", &SDKConfig::AppflyerAppId)
        .Field("UmengAppId", &SDKConfig::UmengAppId)
        .Field("UmengChannel", &SDKConfig::UmengChannel)
        .Field("app_key", &SDKConfig::app_key)
        .Field("placementname", &SDKConfig::placementname);
}

// `config` is private and registered as held but not as a field, so scripts set it with Init and
// read it with GetConfig.
void SDKProxy::Describe(Class<SDKProxy>& c) {
    c.Constructor<>()
        .Method<&SDKProxy::Start>("Start")
        .Method<&SDKProxy::Stop>("Stop")
        .Method<&SDKProxy::Update>("Update")
        .Method<&SDKProxy::Toast>("Toast")
        .Method<&SDKProxy::Init>("Init")
        .Method<&SDKProxy::GetConfig>("GetConfig")
        .Method<&SDKProxy::Invoke>("Invoke")
        .Method<&SDKProxy::PauseAd>("PauseAd")
        .Method<&SDKProxy::ResumeAd>("ResumeAd")
        .Method<&SDKProxy::LoadAd>("LoadAd", "")
        .Method<&SDKProxy::PlayAd>("PlayAd")
        .Method<&SDKProxy::IsAdCached>("IsAdCached", "")
        .Method<&SDKProxy::TrackEventPurchase>("TrackEventPurchase")
        .Method<&SDKProxy::TrackEvent>("TrackEvent")
        .Method<&SDKProxy::googleLogin>("googleLogin")
        .Method<&SDKProxy::facebookLogin>("facebookLogin")
        .Method<&SDKProxy::fishLogin>("fishLogin")
        .Method<&SDKProxy::signInWithAppleId>("signInWithAppleId")
        .Method<&SDKProxy::login>("login")
        .Method<&SDKProxy::loginOut>("loginOut")
        .Holds(&SDKProxy::config);
}

}  // namespace ringside
