/*
 * Plays rewarded ads through the ad service and turns its stream of events into answers. `PlayAd`
 * stores the callback in the listener and clears the reward flag, a reward event sets the flag,
 * and the close event reads it and answers. The listener holds the state that events touch, behind
 * atomics or a mutex, because with a queue they may arrive on another thread. `Init` chooses
 * between queue and direct call and subscribes the listener.
 */
#include "platform/TradPlusAds.h"

#include "engine/core/Settings.h"
#include "engine/script/LuaJson.h"
#include "platform/SDKProxyAndroidMainland.h"
#include "platform/SdkCallBack.h"
#include "platform/services/PlatformServices.h"

namespace ringside {
namespace {

using Queue = SDKProxyAndroidMainland::Queue;

// The document of a direct answer, such as {"result":"close","code":1}. A queued answer carries
// the same text under "msg" instead.
struct RspBean {
    static void Describe(Class<RspBean>& c) { c.Field("result", &RspBean::result).Field("code", &RspBean::code); }

    std::string result;
    int code = 0;
};

AdService& Ads() {
    return *PlatformServices::Get().ads;
}

}  // namespace

// Holds no reference back to `TradPlusAds`, so an event that arrives after that object is gone
// touches only the listener's own state.
class TradPlusAds::Listener final : public AdListener {
public:
    void OnAdEvent(AdEvent event) override {
        switch (event) {
            case AdEvent::InitSucceeded:
            case AdEvent::InitFailed:
                // Only the first outcome is logged. Success and failure both set the flag: it
                // means that initialisation has ended, not that it worked.
                if (InitTradPlusAdsFinish.exchange(true)) break;
                Log::Warning("sdk 初始化成功 {0}", TrueOrFalse(event == AdEvent::InitSucceeded));
                break;
            case AdEvent::Loaded: Log::Warning("        // 广告加载成功 "); break;
            case AdEvent::LoadFailed: Log::Warning("    广告加载失败    "); break;
            case AdEvent::Impression: Log::Warning("     广告展示成功   "); break;
            case AdEvent::ShowFailed: Log::Error("      广告展示失败   "); break;
            case AdEvent::Clicked: Log::Warning("      广告点击 "); break;
            case AdEvent::OneLayerLoadFailed: Log::Warning("    每层waterfall加载失败时回调 "); break;
            case AdEvent::Reward:
                // Only noted here; the answer waits until the ad is closed.
                isReward = true;
                Log::Warning("    奖励回调   ");
                break;
            case AdEvent::Closed:
                // Reads and clears the flag in one step. Reward then Closed answers {"reward", 0};
                // Closed alone answers {"close", 1}.
                Answer(isReward.exchange(false) ? RspBean{"reward", 0} : RspBean{"close", 1}, 0);
                Log::Warning("   广告关闭   ");
                break;
        }
    }

    // Without a queue the callback runs inside the event itself, so events are then wanted on the
    // main thread.
    bool NeedsMainThread() const override { return !GetQueue(); }

    /// Uses the waiting callback up. Without a queue it is called with `directCode`.
    void Answer(const RspBean& outcome, int directCode) {
        // Taking the callback out means a second close event finds none. The lock is released
        // before the call, so the callback may start another `PlayAd` without a deadlock.
        const SharedCallback callback = SwapCallback({});
        if (!callback) return;
        // The local shared pointer keeps the queue alive through the post, even if another one is
        // set meanwhile.
        if (const auto queue = GetQueue()) {
            queue->Post(SdkCallBack(outcome.code, {outcome.code, outcome.result}, callback));
        } else {
            callback.Get()(directCode, ToJson(outcome));
        }
    }

    SharedCallback SwapCallback(SharedCallback callback) {
        std::lock_guard lock(_mutex);
        return std::exchange(playAdCallBack, std::move(callback));
    }

    std::shared_ptr<Queue> GetQueue() const {
        std::lock_guard lock(_mutex);
        return androidMainland;
    }

    void SetQueue(std::shared_ptr<Queue> queue) {
        std::lock_guard lock(_mutex);
        androidMainland = std::move(queue);
    }

    // Public because the script properties of `TradPlusAds` read and write both flags.
    std::atomic<bool> InitTradPlusAdsFinish = false;
    std::atomic<bool> isReward = false;

private:
    mutable std::mutex _mutex;
    SharedCallback playAdCallBack;
    std::shared_ptr<Queue> androidMainland;
};

// The ids are starting values in registered fields. `appId` matters when `Init` reaches the
// service, while the ad unit is read again at each load, check and show.
TradPlusAds::TradPlusAds()
    : appId(Settings::Get("ads.appId")),
      _rewardedVideoAdUnit(Settings::Get("ads.rewardedVideoAdUnit")),
      _listener(std::make_shared<Listener>()) {}

void TradPlusAds::Describe(Class<TradPlusAds>& c) {
    c.Constructor<>()
        .Field("appId", &TradPlusAds::appId)
        .Field("_rewardedVideoAdUnit", &TradPlusAds::_rewardedVideoAdUnit)
        .Property(
            "InitTradPlusAdsFinish", [](TradPlusAds& self) { return self._listener->InitTradPlusAdsFinish.load(); },
            [](TradPlusAds& self, bool value) { self._listener->InitTradPlusAdsFinish = value; })
        .Property(
            "isReward", [](TradPlusAds& self) { return self._listener->isReward.load(); },
            [](TradPlusAds& self, bool value) { self._listener->isReward = value; })
        .Method("Init", Overload<>(&TradPlusAds::Init))
        .Method("Init", Overload<const Ref<SDKProxyAndroidMainland>&>(&TradPlusAds::Init))
        .Method<&TradPlusAds::Load>("Load")
        .Method<&TradPlusAds::IsAdCached>("IsAdCached")
        .Method<&TradPlusAds::PlayAd>("PlayAd")
        .Method<&TradPlusAds::TryPostToMainland>("TryPostToMainland")
        .Method("ToJson", [](TradPlusAds&, const Value& value) { return ValueToJson(value); });
}

void TradPlusAds::Init(const Ref<SDKProxyAndroidMainland>& proxy) {
    // Set before `Init` subscribes, so the first event already sees the right queue. It also takes
    // effect when the service is initialised already.
    _listener->SetQueue(proxy ? proxy->GetQueue() : nullptr);
    Init();
}

void TradPlusAds::Init() {
    const bool isFinished = _listener->InitTradPlusAdsFinish;
    Log::Warning("Init Sdk isFInish {0}", TrueOrFalse(isFinished));
    // Two guards: the flag covers an initialisation that has ended, `_hasSubscribed` the time
    // until its outcome arrives. With the flag already set, the second is left untouched.
    if (isFinished || std::exchange(_hasSubscribed, true)) return;
    // Subscribed first, so that the outcome of the initialisation is not missed.
    Ads().Subscribe(_listener);
    Ads().Init(appId);
}

void TradPlusAds::Load() {
    Log::Warning("  加载广告");
    Ads().Load(_rewardedVideoAdUnit);
}

bool TradPlusAds::IsAdCached() {
    const bool isReady = Ads().IsReady(_rewardedVideoAdUnit);
    Log::Warning("广告  是否准备 {0}", TrueOrFalse(isReady));
    return isReady;
}

void TradPlusAds::PlayAd(std::string_view /*query*/, PlatformCallback callback) {
    _listener->isReward = false;
    // A callback still waiting from an earlier play is replaced, and dropped without an answer.
    _listener->SwapCallback(SharedCallback(std::move(callback)));
    Log::Warning("  播放广告");
    if (Ads().IsReady(_rewardedVideoAdUnit)) return Ads().Show(_rewardedVideoAdUnit, "");

    // Without a queue the callback runs before `PlayAd` returns, with code 1 and {"result":"ad is
    // not ready","code":1}.
    _listener->Answer({"ad is not ready", 1}, 1);
    Log::Warning("广告  是否准备 {0}", TrueOrFalse(false));
}

bool TradPlusAds::TryPostToMainland(int code, std::string msg, PlatformCallback callback) {
    const auto queue = _listener->GetQueue();
    if (queue && callback) queue->Post(SdkCallBack(code, {code, std::move(msg)}, SharedCallback(std::move(callback))));
    // Tells whether a queue exists, not whether something was posted: with a queue and an empty
    // callback it is still true.
    return queue != nullptr;
}

}  // namespace ringside
