/*
 * Checks calls that go to the Android side: joining a chat group, the policy page, attribution
 * events and the errors for names that the bridge does not know.
 */
#include "engine/device/AndroidBridge.h"
#include "platform/WebDemo.h"
#include "platform/services/PlatformServices.h"
#include "support/PlatformTest.h"

namespace ringside {
namespace {

using AndroidTest = PlatformTest;

TEST_F(AndroidTest, JoiningTheGroupAnswersWhateverHappens) {
    // The chat app is there, then missing, then the platform is another one. The first log line
    // ends in "other", which shows that the key given to SetAndroidKey replaces the default
    // AndroidKey.
    const std::tuple<std::string, std::string, std::string_view> cases[] = {
        {"{}", "0 true", "open the group other"},
        {R"({"standIns": {"chatAppInstalled": false}})", "0 false", "未安装手Q或者版本不支持！"},
        {R"({"device": {"platform": "iOS"}})", "0 false", "一键加群 拉取失败 "},
    };
    for (const auto& [settings, answer, logged] : cases) {
        Start(settings);
        RunLua(R"(
            assert(JoinQQGroupComponent.AndroidKey == 'Rt7GkWm2QvX9aJhB_e4NdLz8YcUo3TfP')
            local group = SceneObject('Group'):AddComponent(JoinQQGroupComponent)
            group:SetAndroidKey('other')
            group:OnClickJoinQQGroup(nil)
            group:OnClickJoinQQGroup(function(joined) note(0, tostring(joined)) end))");
        EXPECT_EQ(Heard(0), answer);
        // Two clicks, two lines: the click with a nil callback has to do the same work as the one
        // with a callback.
        EXPECT_EQ(CountLogged(logged), 2);
    }
}

TEST_F(AndroidTest, EveryPolicyPanelShowsTheAddressThatLoads) {
    Start();
    const auto panel = [](std::string name) {
        const Ref<SceneObject> object = SceneObject::Create(std::move(name), ClassOf<UiRect>());
        const Ref<WebDemo> page = object->AddComponent<WebDemo>();
        page->msgContent = object->AddComponent<UiText>();
        page->Init();
        // A second Init must do no harm.
        page->Init();
        return page;
    };
    const Ref<WebDemo> first = panel("First");
    const Ref<WebDemo> second = panel("Second");
    // Only the first panel loads, yet both show the address, so an event of loading reaches each
    // panel that was initialised.
    first->Load();
    EXPECT_EQ(first->msgContent->GetText(), WebDemo::webUrl());
    EXPECT_EQ(second->msgContent->GetText(), WebDemo::webUrl());

    second->msgContent->SetText("");
    // With the first panel gone, loading must still reach the second one and must not touch the
    // destroyed text.
    DestroyImmediate(first->GetSceneObject());
    second->Load();
    EXPECT_EQ(second->msgContent->GetText(), WebDemo::webUrl());
    second->Close();
}

TEST_F(AndroidTest, AttributionIsRecordedOnceItIsInitialised) {
    // An event before Init is logged and dropped; it is missing from the file below, which holds
    // one JSON object a line in the order of the events.
    RunLua("JuliangSDk.OnEventRegister('early')");
    EXPECT_TRUE(Logged("JuLiang Sdk Not ReportHelper"));
    RunLua("JuliangSDk():Init('') JuliangSDk.OnEventRegister('store') JuliangSDk.OnEventPurchase()");
    EXPECT_EQ(ReadLocal("attribution.jsonl"), R"({"event":"onEventRegister","values":["store",true]}
{"event":"onEventPurchase","values":["gift","flower","008",1,"wechat","¥",true,1]}
)");
}

TEST_F(AndroidTest, AnUnknownClassOrMethodIsTheBridgesError) {
    EXPECT_THAT([] { AndroidBridge::NewObject("no.Such"); }, FailsWith("no.Such"));
    EXPECT_THAT([] { AndroidBridge::CurrentActivity()->Call("fly"); }, FailsWith("fly"));
    // The name is a known one, but the activity has no static method of that name.
    EXPECT_THAT([] { AndroidBridge::CurrentActivity()->CallStatic(AndroidNames::joinGroup); }, FailsWith("no method"));
}

}  // namespace
}  // namespace ringside
