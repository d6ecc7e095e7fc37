#include "platform/SDKProxy.h"

namespace ringside {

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

void SDKProxy::Describe(Class<SDKProxy>& c) {
    c.Constructor<>()
        .Method("Start", &SDKProxy::Start)
        .Method("Stop", &SDKProxy::Stop)
        .Method("Update", &SDKProxy::Update)
        .Method("Toast", &SDKProxy::Toast)
        .Method("Init", &SDKProxy::Init)
        .Method("GetConfig", &SDKProxy::GetConfig)
        .Method("Invoke", &SDKProxy::Invoke)
        .Method("PauseAd", &SDKProxy::PauseAd)
        .Method("ResumeAd", &SDKProxy::ResumeAd)
        .Method("LoadAd", &SDKProxy::LoadAd, "")
        .Method("PlayAd", &SDKProxy::PlayAd)
        .Method("IsAdCached", &SDKProxy::IsAdCached, "")
        .Method("TrackEventPurchase", &SDKProxy::TrackEventPurchase)
        .Method("TrackEvent", &SDKProxy::TrackEvent)
        .Method("googleLogin", &SDKProxy::googleLogin)
        .Method("facebookLogin", &SDKProxy::facebookLogin)
        .Method("fishLogin", &SDKProxy::fishLogin)
        .Method("signInWithAppleId", &SDKProxy::signInWithAppleId)
        .Method("login", &SDKProxy::login)
        .Method("loginOut", &SDKProxy::loginOut)
        .Holds(&SDKProxy::config);
}

}  // namespace ringside
