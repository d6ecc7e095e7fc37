#pragma once

#include "platform/PlatformCallback.h"

namespace ringside {

class SDKProxyAndroidMainland;

/// Loads and shows the game's one rewarded ad unit, whose ids are in the setting "ads", and makes at most one result of
/// each `PlayAd`.
///
/// With a proxy, results go through its queue: 0 "reward", 1 "close" or 1 "ad is not ready". Without one the callback
/// is called directly with {"result", "code"}, and its own code is 0 for every ad that was shown.
class TradPlusAds : public Object {
public:
    TradPlusAds();

    static void Describe(Class<TradPlusAds>& c);

    void Init(const Ref<SDKProxyAndroidMainland>& proxy);
    /// Initialises the service once, however often it is called.
    void Init();
    void Load();
    bool IsAdCached();
    void PlayAd(std::string_view query, PlatformCallback callback);

    /// False without a proxy.
    bool TryPostToMainland(int code, std::string msg, PlatformCallback callback);

    std::string appId;
    std::string _rewardedVideoAdUnit;

private:
    class Listener;

    /// All that the service's thread touches.
    std::shared_ptr<Listener> _listener;
    bool _hasSubscribed = false;
};

}  // namespace ringside
