#include <malloc.h>

#include "app/Client.h"
#include "app/XApp.h"
#include "common/XPrefs.h"
#include "engine/core/Files.h"
#include "engine/ui/UiText.h"
#include "support/EngineTest.h"
#include "support/Finger.h"
#include "support/TestServer.h"

// Only there in a sanitized build, whose allocator takes the place of the library's.
extern "C" [[gnu::weak]] size_t __sanitizer_get_current_allocated_bytes();

namespace ringside {
namespace {

double HeapBytes() {
    if (__sanitizer_get_current_allocated_bytes) return static_cast<double>(__sanitizer_get_current_allocated_bytes());
    return static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd);
}

/// The sample, as a player meets it. Like every test, it fails on any error in the log.
class PlaythroughTest : public EngineTest {
protected:
    void Start() {
        Restart(server.Settings(R"("standIns": {"adSeconds": 1})"), Built("package"));
        StartClient();
    }

    void See(std::string_view path) {
        if (!StepUntil([&] { return static_cast<bool>(SceneObject::Find(path)); })) {
            throw Error("{} does not show\n{}", path, UnexpectedErrors());
        }
        // Lets it settle, as a player would.
        Step(12);
    }

    void Click(std::string_view path) {
        See(path);
        finger.Click(path);
    }

    void ExpectToEnterUnasked() {
        Click("Title/Start");
        See("Hud");
        EXPECT_FALSE(SceneObject::Find("XBootstrap") || SceneObject::Find("Title"));
        EXPECT_EQ(TextAt("Hud/Status/Stage") + ", " + TextAt("Hud/Status/Coins"), "Stage 2, 60");
    }

    static std::string TextAt(std::string_view path) { return ComponentAt<UiText>(path).GetText(); }

    TestServer server{Built("patch")};
    Finger finger{*this};
};

TEST_F(PlaythroughTest, FromTheFirstStartToTheSecond) {
    Start();
    See("Title/Edition");
    EXPECT_EQ(TextAt("Edition/Text"), "NIGHT FIGHTS") << "the patch's bundle";
    EXPECT_EQ(TextAt("XBootstrap/Version"), "49.1r");
    See("Fight/Arena");

    Click("XBootstrap/Start");
    Click("ButtonContainer/Confirm");
    Click("PrivacyConsent");
    Click("XBootstrap/Start");
    Click("XPrivacyPolicy/Panel/Agree");
    Click("SignIn/Panel/Cancel");
    EXPECT_TRUE(Logged("the player cancelled"));
    Click("Title/Start");
    Click("SignIn/Panel/Confirm");
    See("Hud");
    EXPECT_THAT(std::get<std::string>(RunLua("return require('edition').greeting")),
                testing::HasSubstr("Night Fights"));

    Click("Hud/Bag");
    See("Grid/Content");
    finger.Click(PointOf("Window/Grid", {0.37f, 0.85f}));
    Click("Window/Close");
    EXPECT_EQ(XPrefs::GetInt("game.weapon"), 2);
    EXPECT_TRUE(StepUntil([] { return XPrefs::GetInt("game.stage") == 2; }, 1800));
    EXPECT_THAT(Files::Read(Application::LocalFile("analytics.jsonl")), testing::HasSubstr("\"stage\""));

    Click("Hud/Ad");
    See("RewardedAd");
    Step(45);
    Click("RewardedAd/Panel/Close");
    EXPECT_TRUE(StepUntil([] { return XPrefs::GetInt("game.coins") == 60; }));

    Click("Hud/Settings");
    See("Window/Music");
    finger.Drag("Window/Music", {-400, 0});
    const Ref<XApp> firstRoot = XApp::GetSingleton();
    Click("Window/Restart");
    ExpectToEnterUnasked();
    EXPECT_FALSE(firstRoot);

    server.TakeRequests();
    Start();
    ExpectToEnterUnasked();
    EXPECT_EQ(server.TakeRequests().size(), 1u) << "only the version document";
    RunLua("assert(XAudioComponent.GetVolumeLevelValue(XAudioComponent.VolumeLevel.Music) == 0)");
}

TEST_F(PlaythroughTest, APlayerIsToldOverEveryScreenThatProgressCannotBeSaved) {
    sandbox.Write("data", "a file where the data folder should be");
    Start();
    // The title comes after the notice, and the notice stays over it.
    See("Title/Edition");
    See("Notices/UICannotSaveNotice");
    EXPECT_THAT(TextAt("UICannotSaveNotice/Mask/Content"),
                testing::HasSubstr(sandbox.Path("data") + " is not a folder"));
    Click("UICannotSaveNotice/ButtonContainer/Confirm");
    Step();
    EXPECT_FALSE(SceneObject::Find("Notices"));
    EXPECT_EQ(CountLogged("Progress cannot be saved"), 1);
    // What the folder refuses is logged where it happens, the preferences last.
    StopEngine();
    EXPECT_TRUE(Logged("gamePrefs preferences file create error"));
    CountLogged("");
}

TEST_F(PlaythroughTest, HalfAnHourWithTenRestartsKeepsItsMemoryFlat) {
    constexpr int framesPerRound = 3 * 60 * 30;
    sandbox.Write("data/preferences", R"({"IntPrefs": {"XBootstrap": 6, "XPREFS_ARGEE_KEY": 1}})");
    Start();

    std::vector<double> used;
    for (int round = 0; round < 10; ++round) {
        Click("Title/Start");
        if (round == 0) Click("SignIn/Panel/Confirm");
        See("Hud");
        Step(framesPerRound);
        EXPECT_GT(XPrefs::GetInt("game.stage"), 3);

        Click("Hud/Settings");
        Click("Window/Restart");
        // At the title again, where every round has the same things loaded.
        See("Title/Edition");
        Step(150);
        EXPECT_EQ(UnexpectedErrors(), "");
        CountLogged("");
        const double lua = std::get<double>(RunLua("collectgarbage() return collectgarbage('count') * 1024"));
        used.push_back(HeapBytes() + lua);
    }
    EXPECT_LT(used.back(), used[1] * 1.05) << testing::PrintToString(used);
}

}  // namespace
}  // namespace ringside
