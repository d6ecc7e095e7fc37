/*
 * Init makes an Android helper object and keeps it in a service that all instances share, which is
 * how the static event functions find it through Report.
 */
#include "platform/JuliangSDk.h"

#include "engine/device/AndroidBridge.h"
#include "platform/services/PlatformServices.h"

namespace ringside {
namespace {

struct Attribution {
    Ref<AndroidObject> reportHelper;
};

// The result says only that a helper was there to call. The helper's own answer is dropped, and an
// error thrown by the call skips the caller's completion message.
bool Report(std::string_view method, const std::vector<Value>& args) {
    const Ref<AndroidObject> helper = Service<Attribution>().reportHelper;
    if (!helper) {
        Log::Error("JuLiang Sdk Not ReportHelper");
        return false;
    }
    helper->CallStatic(method, args);
    return true;
}

}  // namespace

void JuliangSDk::Describe(Class<JuliangSDk>& c) {
    c.Constructor<>()
        .Method<&JuliangSDk::Init>("Init")
        .Function("OnEventRegister", &OnEventRegister)
        .Function("OnEventPurchase", &OnEventPurchase);
}

void JuliangSDk::Init(std::string_view /*userUniqueID*/) {
    Log::Warning("Init JuLiang SDK");
    // A repeated Init replaces the helper. If making it throws, the earlier helper and `isInit`
    // stay as they were.
    Service<Attribution>().reportHelper = AndroidBridge::NewObject(AndroidNames::attributionClass);
    isInit = true;
}

void JuliangSDk::OnEventRegister(const std::string& key) {
    Log::Info("Register");
    if (Report(AndroidNames::reportRegister, {key, true})) Log::Info("Register Complete");
}

void JuliangSDk::OnEventPurchase() {
    Log::Info("Purchase");
    if (Report(AndroidNames::reportPurchase, {"gift", "flower", "008", 1.0, "wechat", "¥", true, 1.0})) {
        Log::Info("Purchase Click");
    }
}

}  // namespace ringside
