/*
 * Keeps one proxy and one host object in a service, which the static functions read and write.
 * Until InitSDKProxy has stored a proxy, GetSDKProxy gives null and Update does nothing. Asking
 * for the network hour uses neither of them.
 */
#include "platform/SDK.h"

#include <ctime>

#include "engine/core/Settings.h"
#include "engine/net/Http.h"
#include "engine/scene/SceneObject.h"
#include "platform/SDKProxyAndroidApp.h"
#include "platform/SDKProxyAndroidMainland.h"

namespace ringside {
namespace {

// The proxy is destroyed explicitly along with the service, whereas the host is merely released.
struct Chosen {
    ~Chosen() { DestroyImmediate(sdk); }

    Ref<SDKProxy> sdk;
    Ref<SceneObject> host;
};

}  // namespace

void SDK::Describe(Class<SDK>& c) {
    c.Constructor<>()
        .Function("InitSDKProxy", &InitSDKProxy)
        .Function("GetSDKProxy", &GetSDKProxy)
        .Function("GetPlatform", &GetPlatform)
        .Function("GetAccountType", &GetAccountType)
        .Function("Update", &Update)
        .Function("Stop", &Stop)
        .Function("GetNetDateTime", &GetNetDateTime)
        .Function("OnApplicationQuit", &OnApplicationQuit);
}

void SDK::InitSDKProxy(std::string_view type) {
    Ref<SDKProxy>& sdk = Service<Chosen>().sdk;
    if (sdk) {
        Log::Warning("SDK already inited");
    } else if (type == "Quendrat") {
        sdk = New<SDKProxyAndroid>();
    } else if (type == "Google") {
        sdk = New<SDKProxyAndroidApp>();
    } else if (type == "TAPTAP") {
        sdk = New<SDKProxyAndroidMainland>();
    } else if (type != "IOS") {
        // An unknown key still stores a proxy, whose operations do nothing, so later choices are
        // refused. "IOS" stores none, and a later call can still choose.
        sdk = New<SDKProxy>();
        Log::Error("SDK, InitSDKProxy, unhandle type={0}", type);
    }
}

Ref<SDKProxy> SDK::GetSDKProxy() {
    return Service<Chosen>().sdk;
}

void SDK::SetHost(const Ref<SceneObject>& host) {
    Service<Chosen>().host = host;
}

Ref<SceneObject> SDK::GetHost() {
    return Service<Chosen>().host;
}

void SDK::Update() {
    if (const Ref<SDKProxy> proxy = GetSDKProxy()) proxy->Update();
}

int SDK::GetNetDateTime() {
    // The update server's address stands in when no time source is set.
    const std::string url = Settings::Get("timeSource", Settings::Get("patchRoot"));
    const std::optional<std::time_t> date = Http::SendBlocking({.url = url, .timeout = 1}).GetDate();
    std::tm local = {};
    // A date of 14:05 UTC gives 16 in a zone two hours ahead. The hour after midnight is 0 as
    // well.
    return date && localtime_r(&*date, &local) ? local.tm_hour : 0;
}

}  // namespace ringside
