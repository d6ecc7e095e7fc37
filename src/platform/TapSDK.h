#pragma once

#include "engine/scene/Component.h"
#include "platform/PlatformCallback.h"

namespace ringside {

class SDKProxyAndroidMainland;

/// Signs the player in at the store and takes him through its age control, under the ids in the setting "tap". Results
/// go to the proxy's queue, but for that of age control, which comes directly.
class TapSDK : public Component {
public:
    static void Describe(Class<TapSDK>& c);

    void SetSDKProxyAndroid(const Ref<SDKProxyAndroidMainland>& proxy) { mainland = proxy; }

    /// Both answer 0 and the open id, or 1 and what went wrong. The local form asks only when no login is stored.
    void Login(PlatformCallback callback) { SignIn(std::move(callback)); }
    void LocalLogin(PlatformCallback callback) { SignInAsBefore(std::move(callback)); }
    void LoginOut(PlatformCallback callback);

    void OnOpenId(PlatformCallback callback) { PostOpenId(std::move(callback)); }
    /// Only logs it.
    void Openid(PlatformCallback) { LogOpenId(); }

    /// Answers 0 when the player may enter, otherwise the service's own code. A second call takes the first's place.
    void AntiaddStartup(PlatformCallback callback);
    bool isEnteredGame() const { return antiAddiction && antiAddiction->isEnterGame; }
    int getCurrentUserAgeLimit();

    // The store offers none of these, and they never answer.
    void GuestLogin(PlatformCallback) {}
    void GetSessionToken(PlatformCallback) {}
    void GetObjectId(PlatformCallback) {}

    Ref<SDKProxyAndroidMainland> mainland;
    PlatformCallback antiaddStartupCallBack;

private:
    /// This component's session with the age-control service.
    struct AntiAddiction {
        void Init(TapSDK& tapsdk);
        void Startup(bool useTapLogin, const std::string& userIdentifier);
        void EnterGame();
        void LeaveGane();
        void Logout();
        int CurrentUserAgeLimit() const;

        bool isEnterGame = false;
    };

    void Start() override { StartServices(); }

    /// Once; also for a request that comes before the first frame.
    AntiAddiction& StartServices();
    void OnAgeControlResult(int code, const std::string& message);

    Task<> SignIn(PlatformCallback callback);
    Task<> SignInAsBefore(PlatformCallback callback);
    Task<> PostOpenId(PlatformCallback callback);
    Task<> LogOpenId();
    Task<> StartAgeControl();

    std::optional<AntiAddiction> antiAddiction;
};

}  // namespace ringside
