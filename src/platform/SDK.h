#pragma once

#include "platform/SDKProxy.h"

namespace ringside {

class SceneObject;

/// The way to the platform's services: the proxy of one channel, chosen once and kept for the whole run.
class SDK : public Object {
public:
    static void Describe(Class<SDK>& c);

    /// By the channel's key. The first choice stands; "IOS" chooses none.
    static void InitSDKProxy(std::string_view type);
    static Ref<SDKProxy> GetSDKProxy();

    /// The object that proxies put their components on.
    static void SetHost(const Ref<SceneObject>& host);
    static Ref<SceneObject> GetHost();

    static std::string GetPlatform() { return "android"; }
    static std::string GetAccountType() { return "taptap"; }

    /// Delivers the results that are waiting.
    static void Update();
    static void Stop() {}
    static void OnApplicationQuit() {}

    /// The local hour by the clock of the server in the setting "timeSource"; 0 on any failure. Blocks for up to a
    /// second.
    static int GetNetDateTime();
};

}  // namespace ringside
