#pragma once

#include "engine/device/AndroidBridge.h"
#include "engine/scene/Component.h"
#include "platform/ResultQueue.h"

namespace ringside {

using XSdkResult = PendingResult;

/// The codes with which native services answer through the bridge.
enum class XAppSdkCode { Success, Failure, Channel, Analytics, Rewarded };

/// For the scripts; the client reads none of it.
class XAppSdkConfigure : public Object {
public:
    static void Describe(Class<XAppSdkConfigure>& c);

    std::string channelClassType, channelClassData, rewardedClassType, rewardedUnitId;
    int rewardedCacheCount = 0;
    std::string appsflyerClassType, appsflyerClassData, firebaseAuthClientId;
};

/// The bridge to the game's Android activity, where a channel's native services attach. None is attached, so requests
/// are accepted and never answered; what is posted reaches its callback in the next update.
class XAppSdk : public Component {
public:
    static void Describe(Class<XAppSdk>& c);

    static Ref<XAppSdk> GetSingleton();
    static void Log(int code, std::string_view response);

    /// On any thread.
    void Post(XSdkResult result) { resultQueue.Post(std::move(result)); }
    /// As they are at this moment, since another thread may add to them.
    std::deque<XSdkResult> GetResults() { return resultQueue.Peek(); }

    bool IsRewardedComplete() const { return rewardedComplete; }
    bool Install(PlatformCallback) { return true; }
    bool Login(PlatformCallback) { return true; }
    bool Logout(PlatformCallback) { return true; }
    bool PlayAd(PlatformCallback) { return true; }
    bool Trace(std::string_view /*name*/, std::string_view /*data*/) { return true; }
    void Unstall() {}
    /// Destroys the bridge's object.
    void Stop();

    Ref<XAppSdkConfigure> configure = New<XAppSdkConfigure>();

    /// For the native services to set when they are ready.
    bool channelComplete = false, analyticsComplete = false, rewardedComplete = false;

private:
    void Awake() override;
    void Start() override;
    void Update() override { resultQueue.Drain(); }
    void OnDestroy() override;

    std::shared_ptr<const AndroidClass> ajc;
    ResultQueue<XSdkResult> resultQueue;
};

}  // namespace ringside
