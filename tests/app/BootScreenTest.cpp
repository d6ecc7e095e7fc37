/*
 * Tests the boot screen, its dialogs and its labels as a player sees them. SetUp boots the built
 * package and puts XBootstrap on a canvas; the tests then drive it through Lua or a simulated
 * finger and read back texts, pixels and the log. Lua globals set in one RunLua call are used by
 * later calls of the same test. The language table test throws this start away and packs a small
 * game of its own, because it needs the scripts' runtime.
 */
#include "app/XApp.h"
#include "app/XBootstrap.h"
#include "app/XHostGUI.h"
#include "app/XLanguageText.h"
#include "common/XPreBreakingWindow.h"
#include "common/XPrefs.h"
#include "content/Packer.h"
#include "engine/device/UrlOpener.h"
#include "engine/ui/ScrollView.h"
#include "support/EngineTest.h"
#include "support/Finger.h"
#include "support/Pixels.h"
#include "support/TestServer.h"
#include "ui/HyperlinkText.h"

namespace ringside {
namespace {

class BootScreenTest : public EngineTest {
protected:
    void SetUp() override { Boot(); }

    // Separate from SetUp so that a test can boot a second time and see what was saved.
    void Boot() {
        Restart(
            R"({"userAgreementUrl": "https://localhost/agreement", "privacyPolicyUrl": "https://localhost/privacy"})",
            Built("package"));
        // The preferences are loaded before the screen is made, so that it can show a consent
        // given in an earlier boot.
        XPrefs::Load();
        SpawnCanvas(*this);
        ShowOnCanvas("XBootstrap");
        Step();
    }

    static std::string TextAt(std::string_view path) { return ComponentAt<UiText>(path).GetText(); }

    Finger finger{*this};
};

TEST_F(BootScreenTest, ShowsProgressAndVersionUntilItIsCleared) {
    // Takes a fraction of the bar's width at half its height and reads the screen anew at each
    // call.
    const auto barPixel = [](float along) {
        const glm::ivec2 point = PointOf("Track/Bar", {along, 0.5f});
        return Graphics::ReadScreen().GetPixel(point.x, point.y);
    };
    RunLua(
        "boot = XBootstrap.GetSingleton() boot:SetVersion('0.49.0.0') boot:SetProgress(1, 'Version', 'Checking...')");
    Step();
    RunLua("boot:SetProgress(0.5, 'Download', 'Downloading...')");
    Step(4);
    // At progress 0.5 the fill ends halfway, so 0.45 has the bar's colour and 0.55 is dark.
    // Progress stood at 1 before, so this also shows that the bar can shrink.
    EXPECT_THAT(barPixel(0.45f), IsRgb(1, 0.76f, 0.28f));
    EXPECT_LT(barPixel(0.55f).r, 0.2f);
    // The three labels are joined into one string; the version label adds an r to the text that
    // was set.
    EXPECT_EQ(TextAt("Version") + TextAt("Stage") + TextAt("State"), "0.49.0.0rDownloadDownloading...");

    // 'Other' has to leave Cn absent, so that its presence afterwards can be put down to the call
    // without an argument.
    RunLua(
        "boot:ShowLoginMessage('Other') assert(not SceneObject.Find('Cn')) boot:ShowLoginMessage() "
        "assert(SceneObject.Find('Cn'))");
    RunLua("boot:Clearup()");
    Step();
    EXPECT_FALSE(XBootstrap::GetSingleton());
}

TEST_F(BootScreenTest, RemindsUntilConsentIsGivenAndRemembersIt) {
    // True means that consent is still missing. The reminder read below is up after this call.
    ASSERT_TRUE(XBootstrap::IsAgreementTrip());
    Step();
    EXPECT_EQ(TextAt("Mask/Content"), "需要勾选并同意用户协议及隐私政策后才可开始游戏");
    finger.Click("PrivacyConsent");
    EXPECT_FALSE(ComponentAt<Toggle>("PrivacyConsent").IsOn()) << "the dialog is modal";
    finger.Click("Confirm");
    // The same click that the dialog blocked now gets through. The count of one below shows that
    // the blocked click changed nothing.
    finger.Click("PrivacyConsent");
    EXPECT_EQ(CountLogged("agreement new Value 6"), 1);

    Boot();
    EXPECT_TRUE(ComponentAt<Toggle>("PrivacyConsent").IsOn());
    EXPECT_FALSE(XBootstrap::IsAgreementTrip());
    // A second click takes the consent back, and the reminder is due again.
    finger.Click("PrivacyConsent");
    EXPECT_TRUE(XBootstrap::IsAgreementTrip());
}

TEST_F(BootScreenTest, OpensItsNoticesAndLinks) {
    finger.Click("AntiaddictionButton");
    EXPECT_EQ(TextAt("Trip/Title"), "适龄提示说明");
    EXPECT_THAT(TextAt("Content/Text"), testing::HasSubstr("12周岁"));
    finger.Click("Scroll");
    EXPECT_FALSE(SceneObject::Find("AntiaddictionWindow"));

    XBootstrap::GetSingleton()->OpenAgreement();
    // The lookup of the text fails and is logged, yet the window still gets its title.
    EXPECT_TRUE(Logged("加载不到 lang Text"));
    EXPECT_EQ(TextAt("Trip/Title"), "用户协议及隐私政策");
    XBootstrap::GetSingleton()->OpenAgreement();

    HyperlinkText& links = ComponentAt<HyperlinkText>("Links");
    // A link can have several boxes, so the first is used, and 9 units in from its corner lands
    // the click inside the link. ElementsAre then checks the order of the pages too.
    for (const auto& link : links.FindLinks()) finger.Click(links.GetUiRect().LocalToScreen(link.boxes[0].Min() + 9.f));
    EXPECT_THAT(UrlOpener::GetOpened(),
                testing::ElementsAre("https://localhost/agreement", "https://localhost/privacy"));
}

TEST_F(BootScreenTest, TheDialogGathersCallbacksAndClosesOnlyWhenTold) {
    // Each callback adds its own letter to heard, so the final string records which ones ran and
    // in what order. RefreshWindowOnClick is given a second confirm callback and no cancel
    // callback.
    RunLua(R"(
        heard = ''
        function note(word) return function() heard = heard .. word end end
        dialog = XPreBreakingWindow.ShowBreakingWindow()
        dialog:ShowBreackingInfo('', 'Update?', 'Yes', '', note('y'), note('n'))
        dialog:RefreshWindowOnClick(note('Y'), nil))");
    Step();
    // The empty title and the empty cancel text fall back to defaults, while the given Yes is
    // kept.
    EXPECT_EQ(TextAt("Title/Title") + TextAt("Confirm/Text") + TextAt("Cancle/Text"), "提示Yes取消");
    // Confirm runs both of its callbacks, giving "yY", and leaves the dialog open, so Cancle can
    // still be clicked and makes it "yYn".
    finger.Click("Confirm");
    finger.Click("Cancle");
    // Clearing drops the earlier callbacks, so OK adds just "!" to make "yYn!". Without a cancel
    // text and callback the dialog has no Cancle button.
    RunLua("dialog:ClearWindowOnClick() dialog:ShowBreackingInfo('', 'Done', 'OK', note('!'))");
    Step();
    EXPECT_FALSE(SceneObject::Find("Cancle"));
    finger.Click("Confirm");
    EXPECT_EQ(RunLua("return heard"), Value("yYn!"));

    // The third close is one more than the dialogs asked for and has to pass without an error.
    RunLua(
        "second = XPreBreakingWindow.ShowBreakingWindow() for _ = 1, 3 do XPreBreakingWindow.CloseBreakingWidnow() "
        "end");
    Step();
    RunLua("assert(not IsAlive(dialog) and not IsAlive(second))");
}

TEST_F(BootScreenTest, TakesItsTextsFromTheScriptsLanguageTable) {
    sandbox.Write("game/scripts/main.lua", "function main() return true end");
    StopEngine();
    Pack({sandbox.Path("game"), sandbox.Path("game-package"), sandbox.Path("game-patch")});
    const TestServer server(sandbox.Path("game-patch"));
    Restart(server.Settings(), sandbox.Path("game-package"));
    SpawnCanvas(*this, R"({"name": "Name", "transform": {"class": "UiRect"}, "components": [{"class": "UiText"}]})");
    SceneObject::Create("App")->AddComponent<XApp>();
    // The order matters from here: resmng can be set once the runtime exists, and it has to be
    // there before the label steps and asks for its text.
    ASSERT_TRUE(StepUntil([] { return static_cast<bool>(XApp::GetRuntime()); }));
    RunLua("resmng = { LangText = function(id) return 'Text ' .. id end }");
    ObjectAt("Name").AddComponent<XLanguageText>()->languageID = 7;
    Step();
    EXPECT_EQ(TextAt("Name"), "Text 7");
    // The table would answer "Text 0", so the empty result shows that id 0 is not looked up at
    // all.
    EXPECT_EQ(XLanguageText::GetLangText(0), "");
}

TEST_F(BootScreenTest, LabelsWorkWithoutTheScripts) {
    // SetUp starts no XApp, so there is no language table to answer for id 7.
    ObjectAt("Name").AddComponent<XLanguageText>()->languageID = 7;
    ObjectAt("Name").AddComponent<XHostGUI>()->UpdateHost("localhost");
    Step();
    EXPECT_EQ(TextAt("Name"), "RINGSIDE");
    EXPECT_EQ(TextAt("HostLabel"), "<size=22><color=#00FF00>  localhost</color></size>");
}

}  // namespace
}  // namespace ringside
