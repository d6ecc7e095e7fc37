/*
 * Plays rewarded ads from loading to closing, through the Lua proxy, a second Lua ad object, the
 * C++ ad service and the sample panel, and checks what each listener receives. Play loads an ad
 * and starts it with note as its callback; CloseAfter lets frames pass, closes the ad and returns
 * what note heard. An ad has to be loaded before it is played, and one load serves one showing.
 */
#include <thread>

#include "engine/ui/UiText.h"
#include "platform/TradPlusAdExample.h"
#include "platform/services/PlatformServices.h"
#include "support/PlatformTest.h"

namespace ringside {
namespace {

constexpr const char* oneSecondAds = R"({"standIns": {"adSeconds": 1}})";
// In frames. Closing a one-second ad after 31 frames earns the reward, closing it 8 frames sooner,
// after 23, does not.
constexpr int wholeAd = 31;

class AdTest : public PlatformTest {
protected:
    void Play() {
        RunLua("proxy:LoadAd('')");
        Step(2);
        RunLua("assert(proxy:IsAdCached('')) proxy:PlayAd('', note)");
    }

    std::string CloseAfter(int frames) {
        Step(frames);
        finger.Click("RewardedAd/Panel/Close");
        // The event's thread may be slow on a busy machine.
        StepUntil([&] { return Logged("广告关闭"); });
        return Heard();
    }
};

// The channels differ in more than the order of the JSON fields: for Google the callback's first
// argument is 0 even when the ad was closed early, and only the code inside the JSON is 1.
TEST_F(AdTest, OnlyAnAdWatchedToItsEndRewards) {
    const struct {
        const char *channel, *notReady, *closed, *rewarded;
    } cases[] = {
        {"TAPTAP", R"(1 {"code":1,"msg":"ad is not ready"})", R"(1 {"code":1,"msg":"close"})",
         R"(0 {"code":0,"msg":"reward"})"},
        {"Google", R"(1 {"result":"ad is not ready","code":1})", R"(0 {"result":"close","code":1})",
         R"(0 {"result":"reward","code":0})"},
    };
    for (const auto& [channel, notReady, closed, rewarded] : cases) {
        Start(oneSecondAds, channel);
        // Before the service has answered the first.
        RunLua("proxy:Init(SDKConfig()) Time.timeScale = 0");
        // Game time stands still from here on, so the ad must count its second without it.
        Play();
        EXPECT_EQ(CloseAfter(wholeAd), rewarded);
        EXPECT_EQ(CountLogged("奖励回调"), 1);
        Play();
        EXPECT_EQ(CloseAfter(wholeAd - 8), closed);
        EXPECT_FALSE(SceneObject::Find("RewardedAd"));
        // The last ad is used up and no other was loaded, so this play is refused at once.
        RunLua("proxy:PlayAd('', note)");
        EXPECT_EQ(Heard(), notReady);
    }
}

TEST_F(AdTest, OneAdGivesOneResultToTheLatestCallback) {
    Start(oneSecondAds);
    Play();
    Step(wholeAd);
    // A second play while the ad still shows starts no other ad but replaces the callback, so
    // note's first registration hears nothing.
    RunLua("proxy:PlayAd('', function(code) note(code, 'second') end)");
    EXPECT_EQ(CloseAfter(1), "0 second");

    RunLua("other = TradPlusAds() other:Init() other:Load()");
    Step(2);
    RunLua("other:PlayAd('', nil)");
    EXPECT_EQ(CloseAfter(1), "") << "the proxy's wrapper hears this ad close too";
}

TEST_F(AdTest, EventsComeFromAnotherThreadUnlessTheListenerObjects) {
    struct Listener : AdListener {
        void OnAdEvent(AdEvent) override { thread = std::this_thread::get_id(); }
        bool NeedsMainThread() const override { return objects; }

        bool objects = false;
        // Atomic because the event may be written from another thread while the test polls it. A
        // default id stands for no thread, which tells that no event has come yet.
        std::atomic<std::thread::id> thread;
    };
    for (const bool objects : {false, true}) {
        const auto listener = std::make_shared<Listener>();
        listener->objects = objects;
        PlatformServices::Get().ads->Subscribe(listener);
        PlatformServices::Get().ads->Load("unit");
        ASSERT_TRUE(StepUntil([&] { return listener->thread != std::thread::id(); }));
        EXPECT_EQ(listener->thread == std::this_thread::get_id(), objects);
    }
}

// There is no expectation here: the engine is ended with the ad still open in one pass and with
// the click's result not yet waited for in the other, and both must end cleanly.
TEST_F(AdTest, TheEngineMayEndWhileAnAdShowsOrItsResultIsOnItsWay) {
    for (const bool closes : {false, true}) {
        Start(oneSecondAds);
        Play();
        Step();
        if (closes) finger.Click("RewardedAd/Panel/Close");
    }
}

TEST_F(AdTest, TheTestPanelShowsItsResultInTheLogViewer) {
    Start(oneSecondAds, "none");
    EXPECT_TRUE(Logged("unhandle type"));
    const Ref<SceneObject> panel = SceneObject::Create("Example");
    panel->AddComponent<TradPlusAdExample>();
    for (const std::string_view button : {"Init", "Load", "IsLoad", "Play"}) {
        Step(2);
        EXPECT_TRUE(panel->SendMessage(button));
    }
    CloseAfter(wholeAd);
    const std::string shown = ComponentAt<UiText>("Reporter/Log/Text").GetText();
    EXPECT_THAT(shown, testing::HasSubstr(R"(广告 播放完成 data {"result":"reward","code":0})"));
    EXPECT_THAT(shown, testing::Not(testing::HasSubstr("点击初始化按钮"))) << "only the last lines";
}

}  // namespace
}  // namespace ringside
