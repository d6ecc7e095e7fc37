/*
 * Turns callback-style requests into coroutines over the store's sign-in service, and keeps one
 * age-control session per component. `StartServices` creates that session and initialises both
 * services at the first request that needs them. Sign-in results are posted through `mainland`, so
 * `SetSDKProxyAndroid` has to come before any of those requests. The age-control answer takes
 * another path: from the service's listener to `OnAgeControlResult`, and on to the one stored
 * callback.
 */
#include "platform/TapSDK.h"

#include "engine/core/Settings.h"
#include "platform/SDKProxyAndroidMainland.h"
#include "platform/services/PlatformServices.h"

namespace ringside {
namespace {

using Profile = SignInService::Profile;

// The ids are read from the settings while the object is constructed; it does not see a setting
// changed later.
struct StoreIds {
    std::string clientID = Settings::Get("tap.clientID");
    std::string clientToken = Settings::Get("tap.clientToken");
    std::string serverURL = Settings::Get("tap.serverURL");
};

SignInService& Store() {
    return *PlatformServices::Get().signIn;
}

AgeControlService& AgeControl() {
    return *PlatformServices::Get().ageControl;
}

// Turns a missing profile into an exception, so callers meet it on the same path as a failed
// fetch: `SignIn` posts it with code 1, `LogOpenId` logs it.
Task<Profile> RequireProfile() {
    const std::optional<Profile> profile = co_await Store().FetchProfile();
    if (!profile) throw Error("nobody is signed in");
    co_return *profile;
}

}  // namespace

void TapSDK::AntiAddiction::Init(TapSDK& tapsdk) {
    Log::Error("AntiAddiction. Init gameIdentifier=");
    AgeControl().Init({Service<StoreIds>().clientID, false},
                      [owner = Ref(tapsdk)](int code, const std::string& message) {
                          if (owner) owner->OnAgeControlResult(code, message);
                      });
}

void TapSDK::AntiAddiction::Startup(bool useTapLogin, const std::string& userIdentifier) {
    // An empty identifier returns before the service is asked to start.
    if (userIdentifier.empty()) return Log::Error("");
    AgeControl().Start(userIdentifier, useTapLogin);
}

void TapSDK::AntiAddiction::EnterGame() {
    AgeControl().EnterGame();
    // `isEnteredGame` reads this flag, and through it the proxy's age query. It changes after the
    // service call, so an exception there leaves it as it was.
    isEnterGame = true;
}

void TapSDK::AntiAddiction::LeaveGane() {
    AgeControl().LeaveGame();
    isEnterGame = false;
}

void TapSDK::AntiAddiction::Logout() {
    AgeControl().Exit();
}

int TapSDK::AntiAddiction::CurrentUserAgeLimit() const {
    return AgeControl().GetAgeRange();
}

void TapSDK::Describe(Class<TapSDK>& c) {
    c.Base<Component>()
        .StaticField<&StoreIds::clientID>("clientID")
        .StaticField<&StoreIds::clientToken>("clientToken")
        .StaticField<&StoreIds::serverURL>("serverURL")
        .Field("mainland", &TapSDK::mainland, Access::ScriptOnly)
        .Field("antiaddStartupCallBack", &TapSDK::antiaddStartupCallBack, Access::WriteOnly)
        .Method<&TapSDK::SetSDKProxyAndroid>("SetSDKProxyAndroid")
        .Method<&TapSDK::Login>("Login")
        .Method<&TapSDK::LocalLogin>("LocalLogin")
        .Method<&TapSDK::LoginOut>("LoginOut")
        .Method<&TapSDK::OnOpenId>("OnOpenId")
        .Method<&TapSDK::Openid>("Openid")
        .Method<&TapSDK::AntiaddStartup>("AntiaddStartup")
        .PlainMethod<&TapSDK::isEnteredGame>("isEnteredGame")
        .Method<&TapSDK::getCurrentUserAgeLimit>("getCurrentUserAgeLimit")
        .Method<&TapSDK::GuestLogin>("GuestLogin")
        .Method<&TapSDK::GetSessionToken>("GetSessionToken")
        .Method<&TapSDK::GetObjectId>("GetObjectId");
}

// Leaves the game, ends the age-control session, then signs out of the store. The 0 is queued
// last, so an exception in an earlier step means no success is reported.
void TapSDK::LoginOut(PlatformCallback callback) {
    AntiAddiction& session = StartServices();
    session.LeaveGane();
    session.Logout();
    Store().SignOut();
    mainland->Post(0, "LoginOut", std::move(callback));
    Log::Info("TapSdk LoginOut");
}

void TapSDK::AntiaddStartup(PlatformCallback callback) {
    // `StartAgeControl` dereferences the session after its wait, so it has to exist by then.
    StartServices();
    // Stored before age control starts, so that a result arriving at once already finds it.
    antiaddStartupCallBack = std::move(callback);
    StartAgeControl();
}

int TapSDK::getCurrentUserAgeLimit() {
    // Goes through `StartServices`, so asking for the age can be the very first request.
    const int age = StartServices().CurrentUserAgeLimit();
    Log::Info("CurrentUserAgeLimit age:{}", age);
    return age;
}

TapSDK::AntiAddiction& TapSDK::StartServices() {
    // Coroutines and scripts can still hold a destroyed component; this keeps them from starting a
    // new session on it.
    if (!IsAlive()) throw Error("the TapSDK has been destroyed");
    if (!antiAddiction) {
        // The session is in place before `Init` hands out the listener, because
        // `OnAgeControlResult` dereferences it.
        antiAddiction = AntiAddiction();
        antiAddiction->Init(*this);
        Store().Init(Service<StoreIds>().clientID);
    }
    return *antiAddiction;
}

void TapSDK::OnAgeControlResult(int code, const std::string& message) {
    const bool mayEnter = code == AgeControlService::mayEnter;
    if (mayEnter) {
        // Entered before the callback runs, so a callback that asks the proxy for the player's age
        // gets the real value and not -2.
        antiAddiction->EnterGame();
        Log::Info("玩家登录后判断当前玩家可以进行游戏");
    }
    // Taken first: the callback may ask again and leave a new one here.
    std::exchange(antiaddStartupCallBack, nullptr)(mayEnter ? 0 : code, message);
    Log::Info("antiAddictionCallbackData code ={}", code);
    Log::Info("antiAddictionCallbackData errorMsg ={}", message);
}

Task<> TapSDK::SignIn(PlatformCallback callback) {
    StartServices();
    try {
        co_await Store().SignIn();
        Log::Info("TapTap 登录成功");
        // A sign-in that yields no profile counts as a failure: the exception lands in the handler
        // below, which posts 1 with "nobody is signed in".
        const Profile profile = co_await RequireProfile();
        Log::Info("TapTap 登录成功 profile: {}", ToJson(profile));
        // Passed as a copy, not moved, because the handler below may need the callback too.
        mainland->Post(0, profile.openid, callback);
    } catch (const Error& error) {
        // The cast serves the log alone; errors of other types skip both log lines and are posted
        // in the same way.
        const auto* own = dynamic_cast<const SignInError*>(&error);
        if (own) Log::Info("encounter exception:{0} message:{1}", own->code, own->message);
        if (own && own->code == SignInError::cancelled) Log::Info("登录取消");
        // Posted before the rethrow, so the callback gets its 1 and the text although the task
        // itself also ends in the error.
        mainland->Post(1, error.what(), callback);
        // A cancelled sign-in fails like any other; only the log tells them apart.
        throw;
    }
}

Task<> TapSDK::SignInAsBefore(PlatformCallback callback) {
    StartServices();
    std::optional<Profile> profile;
    try {
        // The token itself is not used. An error here skips the profile read and leaves `profile`
        // empty, which leads to a fresh sign-in below.
        co_await Store().GetStoredToken();
        Log::Info("已登录");
        profile = co_await Store().GetStoredProfile();
    } catch (const Error&) {
        // No usable login is stored.
    }
    // Stands outside the try block, so an error while posting is not mistaken for a missing login.
    if (profile) co_return mainland->Post(0, profile->openid, callback);
    Log::Info("当前未登录");
    Login(callback);
}

Task<> TapSDK::PostOpenId(PlatformCallback callback) {
    const std::optional<Profile> profile = co_await Store().FetchProfile();
    // Uses the optional directly instead of `RequireProfile`: here a missing profile is an answer
    // to post, not an exception.
    if (!profile) co_return mainland->Post(1, "profile null ", callback);
    mainland->Post(0, profile->openid, callback);
    Log::Info("OnOpenId Success name: {} openid: {}", profile->name, profile->openid);
}

Task<> TapSDK::LogOpenId() {
    // There is no callback to tell, so an error ends in the log.
    try {
        const Profile profile = co_await RequireProfile();
        Log::Info("openid: {}", profile.openid);
    } catch (const Error& error) {
        Log::Error("Openid error:{}", error.what());
    }
}

Task<> TapSDK::StartAgeControl() {
    const Profile profile = co_await RequireProfile();
    // The open id serves as the age-control identifier, so a sign-in has to come first; without a
    // profile the line above throws and age control is not started.
    antiAddiction->Startup(true, profile.openid);
}

}  // namespace ringside
