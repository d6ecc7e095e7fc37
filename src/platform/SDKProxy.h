#pragma once

#include "platform/ResultQueue.h"

namespace ringside {

/// For the scripts to fill; no proxy reads it.
class SDKConfig : public Object {
public:
    static void Describe(Class<SDKConfig>& c);

    bool debug = false;
    std::string PangleAppId, PangleAppName, AdmobAppId, AdRewardVideoId, AppflyerAppId;
    std::string UmengAppId, UmengChannel, app_key, placementname;
};

/// The services of one distribution channel. Every operation does nothing here, and never calls back, so a channel
/// overrides only what it offers. `query` is whatever text the scripts pass.
class SDKProxy : public Object {
public:
    static void Describe(Class<SDKProxy>& c);

    virtual void Start() {}
    virtual void Stop() {}
    virtual void Update() {}
    virtual void Toast(std::string_view /*content*/) {}
    /// May be called again.
    virtual void Init(const Ref<SDKConfig>& given) { config = given; }
    virtual Ref<SDKConfig> GetConfig() const { return config; }
    virtual void Invoke(std::string_view /*method*/, std::string_view /*query*/, PlatformCallback) {}

    virtual void PauseAd() {}
    virtual void ResumeAd() {}
    virtual void LoadAd(std::string_view /*query*/) {}
    virtual void PlayAd(std::string_view /*query*/, PlatformCallback) {}
    virtual bool IsAdCached(std::string_view /*query*/) { return false; }

    virtual void TrackEventPurchase(std::string_view /*query*/) {}
    virtual void TrackEvent(std::string_view /*query*/) {}

    virtual void googleLogin(std::string_view /*query*/, PlatformCallback) {}
    virtual void facebookLogin(std::string_view /*query*/, PlatformCallback) {}
    virtual void fishLogin() {}
    virtual void signInWithAppleId(std::string_view /*query*/, PlatformCallback) {}
    virtual void login(std::string_view /*query*/, PlatformCallback) {}
    virtual void loginOut(std::string_view /*query*/, PlatformCallback) {}

private:
    Ref<SDKConfig> config;
};

/// The base of the Android channels. It turns some operations into `Invoke`, whose answers come back through `queue`.
class SDKProxyAndroid : public SDKProxy {
public:
    /// A result, with the request that it answers.
    struct Query : PendingResult {
        std::string method;
        std::string query;
    };

    static void Describe(Class<SDKProxyAndroid>& c) { c.Base<SDKProxy>().Constructor<>(); }

    void Update() override { queue.DeliverBatch(); }
    void Toast(std::string_view content) override { Log::Write(LogLevel::Error, content); }
    void PlayAd(std::string_view query, PlatformCallback done) override { Invoke("playAd", query, done); }
    void googleLogin(std::string_view query, PlatformCallback done) override { Invoke("googleLogin", query, done); }
    void facebookLogin(std::string_view query, PlatformCallback done) override { Invoke("facebookLogin", query, done); }

    ResultQueue<Query> queue;
};

}  // namespace ringside
