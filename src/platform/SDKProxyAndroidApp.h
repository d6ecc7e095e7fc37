#pragma once

#include "platform/SDKProxy.h"

namespace ringside {

class TradPlusAds;

/// The overseas channel: ads answer their callbacks directly, and the rest goes to the activity bridge, if the scene
/// has one.
class SDKProxyAndroidApp : public SDKProxyAndroid {
public:
    static void Describe(Class<SDKProxyAndroidApp>& c);

    void Init(const Ref<SDKConfig>& config) override;
    void Stop() override;

    void LoadAd(std::string_view query) override;
    bool IsAdCached(std::string_view query) override;
    void PlayAd(std::string_view query, PlatformCallback callback) override;

    /// A `query` that is no event document throws.
    void TrackEvent(std::string_view query) override;

    /// The scripts' `googleLogin` on this proxy. The virtual one stays that of the base.
    void Login(std::string_view query, PlatformCallback callback);
    void Logout(PlatformCallback callback);

    Ref<TradPlusAds> plusAds;
};

}  // namespace ringside
