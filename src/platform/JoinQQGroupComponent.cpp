/*
 * Joins a group by calling a method on an Android object with the current activity and a key, and
 * gives the outcome to a callback. The keys sit in one service, so a key set through any component
 * counts for all of them.
 */
#include "platform/JoinQQGroupComponent.h"

#include "engine/core/Settings.h"
#include "engine/device/AndroidBridge.h"
#include "platform/services/PlatformServices.h"

namespace ringside {
namespace {

// The settings are read when the service is constructed; a setting that changes afterwards does
// not reach these copies.
struct Group {
    std::string AndroidKey = Settings::Get("qqGroup.AndroidKey");
    std::string iOSUid = Settings::Get("qqGroup.iOSUid");
    std::string iOSKey = Settings::Get("qqGroup.iOSKey");
};

}  // namespace

void JoinQQGroupComponent::Describe(Class<JoinQQGroupComponent>& c) {
    c.Base<Component>()
        .StaticField<&Group::AndroidKey>("AndroidKey")
        .StaticField<&Group::iOSUid>("iOSUid")
        .StaticField<&Group::iOSKey>("iOSKey")
        .Method<&JoinQQGroupComponent::JoinQQGroup>("JoinQQGroup")
        .Method<&JoinQQGroupComponent::OnClickJoinQQGroup>("OnClickJoinQQGroup")
        .Method<&JoinQQGroupComponent::TestJoin>("TestJoin")
        .Method<&JoinQQGroupComponent::SetAndroidKey>("SetAndroidKey");
}

bool JoinQQGroupComponent::JoinQQGroup() {
    const Ref<AndroidObject> helper = AndroidBridge::NewObject(AndroidNames::activityClass);
    const Ref<Object> activity = AndroidBridge::CurrentActivity();
    // The answer has to equal the boolean true to count as joined.
    return helper->Call(AndroidNames::joinGroup, {activity, Service<Group>().AndroidKey}) == Value(true);
}

void JoinQQGroupComponent::OnClickJoinQQGroup(Delegate<void(bool)> action) {
    bool joined = false;
    try {
        joined = JoinQQGroup();
        if (!joined) Log::Warning("未安装手Q或者版本不支持！");
    } catch (const Error& error) {
        Log::Error("一键加群 拉取失败 {}", error.what());
    }
    // Placed after the try block, so that the callback hears of a true, a false and a thrown Error
    // alike, and an error of its own is not logged as a failed join.
    action(joined);
}

void JoinQQGroupComponent::TestJoin() {
    OnClickJoinQQGroup([](bool joined) { Log::Info("一键加群 {0}", TrueOrFalse(joined)); });
}

void JoinQQGroupComponent::SetAndroidKey(std::string key) {
    Service<Group>().AndroidKey = std::move(key);
}

}  // namespace ringside
