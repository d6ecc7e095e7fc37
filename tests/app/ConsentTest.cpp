/*
 * Tests the privacy panel, the agreement panel with its web page, and what they leave behind:
 * stored consent, opened links and platform objects. Most tests start with Launch, whose root
 * object is disabled so that the panels can be driven without a game booting. The proxy test packs
 * a tiny game instead, since it needs a real boot and a restart. A new Launch within a test stands
 * for the player starting the game again, and the stored preferences carry over.
 */
#include "app/XAgreement.h"
#include "app/XApp.h"
#include "app/XPrivacyPolicy.h"
#include "common/XPrefs.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/device/UrlOpener.h"
#include "engine/render/Graphics.h"
#include "engine/ui/ScrollView.h"
#include "platform/SDK.h"
#include "platform/TapSDK.h"
#include "support/EngineTest.h"
#include "support/Finger.h"
#include "support/TestServer.h"

namespace ringside {
namespace {

using testing::HasSubstr;

class ConsentTest : public EngineTest {
protected:
    /// The root has woken but never starts, so nothing boots.
    void Launch(std::string settings = "") {
        Restart(std::move(settings), Built("package"));
        SpawnCanvas(*this);
        SpawnRoot();
    }

    // The root is disabled before any step is taken, since a step would start it.
    static void SpawnRoot() { SceneObject::Create("App")->AddComponent<XApp>()->SetEnabled(false); }

    void AskForConsent() {
        RunLua("XApp.GetSingleton():InitPrivacyPolicy()");
        Step(5);
    }

    void OpenAgreement() {
        // The scripts read Instance as a field, while C++ calls it as a function. The panel just
        // created has to be that one instance.
        RunLua("assert(XAgreement.CreateAgreenment() == XAgreement.Instance)");
        Step();
    }

    std::string LoadPage() {
        finger.Click("XAgreement/Panel/WebButton");
        const UiText& page = ComponentAt<UiText>("WebView/Page/Scroll/Content");
        // The text leaves "Loading…" when the page arrives and also when loading fails, so the
        // result may be an error text.
        StepUntil([&] { return page.GetText() != "Loading…"; });
        return page.GetText();
    }

    Finger finger{*this};
};

TEST_F(ConsentTest, ThePrivacyPanelComesBackUntilThePlayerAgrees) {
    Launch();
    AskForConsent();
    finger.Click("XPrivacyPolicy/Panel/Cancel");
    EXPECT_TRUE(Application::IsQuitting());

    // Refusing is not remembered, so the next launch asks again.
    Launch();
    AskForConsent();
    finger.Click("XPrivacyPolicy/Panel/Agree");
    EXPECT_FALSE(SceneObject::Find("XPrivacyPolicy"));
    // Loading the preferences again drops what is merely in memory, so the check sees what was
    // really written.
    XPrefs::Load();
    RunLua("assert(XPrivacyPolicy.IsAgree == true, 'saved at once')");

    Launch();
    AskForConsent();
    EXPECT_FALSE(SceneObject::Find("XPrivacyPolicy"));
}

TEST_F(ConsentTest, ItsLinksAreUnderlinedAndOpenTheirPages) {
    Launch(R"({"userAgreementUrl": "https://localhost/agreement", "privacyPolicyUrl": "https://localhost/privacy"})");
    AskForConsent();
    auto& text = ComponentAt<HyperlinkText>("XPrivacyPolicy/Panel/Text");
    const Image screen = Graphics::ReadScreen();
    // Samples one pixel, 0.75 units off the given point in y, and takes a strong red channel as
    // the underline.
    const auto isLine = [&](Vector2 local) {
        const glm::ivec2 point = text.GetUiRect().LocalToScreen(local + Vector2(0, 0.75f));
        return screen.GetPixel(point.x, point.y).r > 0.9f;
    };
    for (const auto& link : text.FindLinks()) {
        const Rect box = link.boxes.at(0);
        // The underline has to span the box and no more. For a box from x 10 to 60, points 13 and
        // 57 are on the line, while 7 and 63 are bare.
        EXPECT_TRUE(isLine({box.x + 3, box.y}) && isLine({box.Max().x - 3, box.y}));
        EXPECT_FALSE(isLine({box.x - 3, box.y}) || isLine({box.Max().x + 3, box.y}));
        finger.Click(text.GetUiRect().LocalToScreen(box.Min() + 9.f));
    }
    EXPECT_THAT(UrlOpener::GetOpened(),
                testing::ElementsAre("https://localhost/agreement", "https://localhost/privacy"));
}

TEST_F(ConsentTest, TheAgreementAsksTwiceBeforeQuittingAndConfirmingInitialisesThePlatformAgain) {
    Launch();
    OpenAgreement();
    // Cancel brings up a second question instead of quitting. ConnectGame returns to the panel,
    // which is still open for Confirm.
    finger.Click("XAgreement/Panel/Cancel");
    finger.Click("ConnectGame");
    finger.Click("XAgreement/Panel/Confirm");
    // One check for two things: the panel has gone, and the application keeps running.
    EXPECT_FALSE(XAgreement::Instance() || Application::IsQuitting());
    EXPECT_TRUE(Logged("value =6  target=6"));
    // Confirming initialises the platform a second time. The call is logged and turned away, so
    // there is still a single TapSDK under App.
    EXPECT_EQ(CountLogged("SDK already inited"), 1);
    EXPECT_EQ(ObjectAt("App").GetComponentsInChildren<TapSDK>().size(), 1);
    XPrefs::Load();
    EXPECT_EQ(XPrefs::GetInt("Agreement", 0), 6);

    // The same question again, this time answered with QuitGame.
    OpenAgreement();
    finger.Click("XAgreement/Panel/Cancel");
    finger.Click("QuitGame");
    EXPECT_TRUE(Application::IsQuitting());
}

TEST_F(ConsentTest, ThePolicyPageScrollsInsideItsMarginsAndGoesWithItsPanel) {
    std::string html = "<h1>Policy</h1>";
    // Forty paragraphs make the page taller than its view, so that there is something to scroll.
    for (int i = 0; i < 40; ++i) html += "<p>We keep little &amp; share less.</p>";
    sandbox.Write("site/mlpolicy.html", html);
    TestServer server(sandbox.Path("site"));
    // Doubled braces are literal ones to fmt. The patch root is a folder below the server's
    // address, yet the page is expected beside that folder, not in it.
    Launch(fmt::format(R"({{"patchRoot": "{}patch/", "caFile": "{}"}})", server.Url(), server.RootFile()));
    OpenAgreement();

    // The heading ends in a blank line, the tags are gone and &amp; has become a plain ampersand.
    EXPECT_THAT(LoadPage(), testing::StartsWith("Policy\n\nWe keep little & share less."));
    EXPECT_EQ(ComponentAt<UiText>("Web/Address/Text").GetText(), server.Url() + "mlpolicy.html");
    EXPECT_THAT(PointOf("WebView/Page", {0, 0}), IsNear(Vector2(120, 32)));
    // On the 1280 by 720 screen the page runs from (120, 32) to (1160, 616).
    EXPECT_THAT(PointOf("WebView/Page", {1, 1}), IsNear(Vector2(1280 - 120, 720 - 104)));
    finger.Drag("WebView/Page", {0, 200});
    EXPECT_GT(ComponentAt<UiRect>("WebView/Page/Scroll/Content").GetAnchoredPosition().y, 100);
    finger.Click("Web/Close");
    EXPECT_FALSE(SceneObject::Find("WebView") || SceneObject::Find("Web"));

    // The server still runs but no longer has the page, so a 404 also proves that the page is
    // fetched anew at each opening.
    Files::Remove(sandbox.Path("site/mlpolicy.html"));
    EXPECT_THAT(LoadPage(), HasSubstr("404"));
    // Hiding the page leaves the panel in place for the next round; destroying the panel has to
    // come last, because it takes the instance with it.
    for (const std::string_view ending : {"panel:ShowWeb(false)", "Destroy(panel.gameObject)"}) {
        RunLua(fmt::format("local panel = XAgreement.Instance panel:ShowWeb(true) {}", ending));
        Step(3);
        EXPECT_FALSE(SceneObject::Find("WebView")) << ending;
    }
}

TEST_F(ConsentTest, TheProxyOutlivesARestartWithResultsPending) {
    // XApp is left enabled here, so loading the scene really boots the game.
    PackAndRestart({{"resources/Scenes/App.json",
                     R"({"class": "Scene", "children": [{"name": "App", "components": [{"class": "XApp"}]}]})"},
                    {"scripts/main.lua", "function main() started = true return true end"}});
    TestServer server(sandbox.Path("patch"));
    Restart(server.Settings());
    const auto boot = [&] {
        Assets::LoadScene(XApp::sceneName);
        // The runtime is tested first, as the script has nothing to run in until it exists.
        return StepUntil([&] { return XApp::GetRuntime() && RunLua("return started") == Value(true); });
    };
    ASSERT_TRUE(boot());
    const Ref<SDKProxy> proxy = SDK::GetSDKProxy();
    // The stale callbacks are Lua's own error function, so delivering any of them would raise an
    // error. The restart is asked for in the same script, before a step can hand the results over.
    RunLua(R"(
        local proxy = SDK.GetSDKProxy()
        for _ = 1, 1000 do proxy:Post(0, 'stale', error) end
        proxy:PlayAd('', error)
        XApp.GetSingleton():RestartImmediate())");
    ASSERT_TRUE(boot());
    EXPECT_EQ(SDK::GetSDKProxy(), proxy);
    // A fresh request shows that the surviving proxy still answers, now to the restarted scripts.
    RunLua("SDK.GetSDKProxy():loginOut('', function(code) answer = code end)");
    Step();
    EXPECT_EQ(RunLua("return answer"), Value(0.0));
}

TEST_F(ConsentTest, ThereIsOneLogViewerAtMost) {
    Launch();
    for (int i = 0; i < 2; ++i) Await(XApp::GetSingleton()->ResetReporter());
    // Had the second reset made another viewer, one would still be found after this one is
    // destroyed.
    DestroyImmediate(ObjectAt("Reporter"));
    EXPECT_FALSE(SceneObject::Find("Reporter"));
}

}  // namespace
}  // namespace ringside
