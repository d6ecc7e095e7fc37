#pragma once

#include "platform/SDKProxy.h"

namespace ringside {

class TapSDK;
class TradPlusAds;
class UmengSDK;

/// The mainland store's channel: sign-in and age control, rewarded ads and analytics. Their results wait in one queue
/// and reach their callbacks in `Update`, as a code and the document {"code", "msg"}.
class SDKProxyAndroidMainland : public SDKProxyAndroid {
public:
    using Queue = ResultQueue<PendingResult>;

    static void Describe(Class<SDKProxyAndroidMainland>& c);

    void Init(const Ref<SDKConfig>& config) override;
    void Stop() override;
    void Update() override { DisptachSdkcallBack(); }
    void DisptachSdkcallBack() { queueCallback->Drain(); }

    /// Without a callback there is nothing to post.
    void Post(int code, std::string msg, PlatformCallback callback);
    void Post(std::optional<PendingResult> call);
    /// For other threads, which cannot hold the proxy itself.
    const std::shared_ptr<Queue>& GetQueue() const { return queueCallback; }

    void login(std::string_view query, PlatformCallback callback) override;
    void loginOut(std::string_view query, PlatformCallback callback) override;
    /// Starts age control. Its answer comes directly, not through the queue.
    void StartUp(std::string_view query, PlatformCallback callback);
    /// -2 until age control has let the player in.
    int getCurrentPlayerAge() const;

    void LoadAd(std::string_view query) override;
    bool IsAdCached(std::string_view query) override;
    void PlayAd(std::string_view query, PlatformCallback callback) override;

    void TrackEvent(std::string_view query) override;

    Ref<TradPlusAds> plusAds;
    /// Made at the first `login`, which comes after the player's consent.
    Ref<UmengSDK> Umeng;

private:
    Ref<TapSDK> tapSDK;
    std::shared_ptr<Queue> queueCallback = std::make_shared<Queue>();
};

}  // namespace ringside
