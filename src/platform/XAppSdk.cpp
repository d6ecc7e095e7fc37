/*
 * Registers the bridge component and its settings with the reflection that the scripts use, and
 * keeps the current instance where `GetSingleton` finds it. `Awake` publishes the instance,
 * `Start` looks up the activity class, and `OnDestroy` withdraws the instance again. Posted
 * results don't run their callbacks at once: they wait in the queue until the next `Update` drains
 * it.
 */
#include "platform/XAppSdk.h"

#include "engine/scene/SceneObject.h"
#include "platform/services/PlatformServices.h"

namespace ringside {
namespace {

// Kept as a service rather than in the component; `instance` is null before the first `Awake` and
// again after the current bridge is destroyed.
struct Bridge {
    Ref<XAppSdk> instance;
};

}  // namespace

void XAppSdkConfigure::Describe(Class<XAppSdkConfigure>& c) {
    c.Field("channelClassType", &XAppSdkConfigure::channelClassType)
        .Field("channelClassData", &XAppSdkConfigure::channelClassData)
        .Field("rewardedClassType", &XAppSdkConfigure::rewardedClassType)
        .Field("rewardedCacheCount", &XAppSdkConfigure::rewardedCacheCount)
        .Field("rewardedUnitId", &XAppSdkConfigure::rewardedUnitId)
        .Field("appsflyerClassType", &XAppSdkConfigure::appsflyerClassType)
        .Field("appsflyerClassData", &XAppSdkConfigure::appsflyerClassData)
        .Field("firebaseAuthClientId", &XAppSdkConfigure::firebaseAuthClientId);
}

void XAppSdk::Describe(Class<XAppSdk>& c) {
    c.Base<Component>()
        .Field("configure", &XAppSdk::configure)
        .Function("GetSingleton", &GetSingleton)
        .Function("Log", &Log)
        .Method("Post",
                [](XAppSdk& self, std::optional<XSdkResult> result) { self.Post(result.value_or(XSdkResult())); })
        .Method<&XAppSdk::GetResults>("GetResults")
        .PlainMethod<&XAppSdk::IsRewardedComplete>("IsRewardedComplete")
        .Method<&XAppSdk::Install>("Install")
        .Method<&XAppSdk::Login>("Login")
        .Method<&XAppSdk::Logout>("Logout")
        .Method<&XAppSdk::PlayAd>("PlayAd")
        .Method<&XAppSdk::Trace>("Trace")
        .Method<&XAppSdk::Unstall>("Unstall")
        .Method<&XAppSdk::Stop>("Stop");
}

Ref<XAppSdk> XAppSdk::GetSingleton() {
    return Service<Bridge>().instance;
}

void XAppSdk::Log(int code, std::string_view response) {
    Log::Error("Vantu App Sdk code {0} response {1}", code, response);
}

// Takes the whole scene object, so other components on it go too.
void XAppSdk::Stop() {
    Destroy(GetSceneObject());
}

void XAppSdk::Awake() {
    Service<Bridge>().instance = this;
}

void XAppSdk::Start() {
    ajc = AndroidBridge::FindClass(AndroidNames::activityClass);
}

// If a second bridge has woken since, it has taken the place of this one, and the end of the older
// must not clear it.
void XAppSdk::OnDestroy() {
    if (GetSingleton() == this) Service<Bridge>().instance = nullptr;
}

}  // namespace ringside
