/*
 * Packs a few tiny atlases and checks how AtlasMgr loads them, finds their sprites and lets them
 * go. LoadControllerAtlas holds atlases in the name of a UI and UnloadControllerAtlas gives them
 * up; an atlas is unloaded when no UI holds it any more. Names of atlases and UIs match in any
 * case, names of sprites only exactly.
 */
#include "app/XApp.h"
#include "engine/assets/Assets.h"
#include "resources/AtlasMgr.h"
#include "resources/XRes.h"
#include "support/EngineTest.h"
#include "support/Pixels.h"

namespace ringside {
namespace {

class AtlasMgrTest : public EngineTest {
protected:
    void SetUp() override {
        // Each picture has one plain colour, so a pixel tells which sprite it belongs to. Bag gets
        // a bundle of its own, whose loading can be watched, while the sprite Late only names that
        // atlas and lies outside it.
        PackAndRestart({
            {"atlases/Common/panel.png", SolidPng(20, 10, {1, 0, 0, 1})},
            {"atlases/Common/dot.png", SolidPng(3, 3, {0, 1, 0, 1})},
            {"atlases/Common/sprites.json", R"({"panel": {"border": [1, 2, 3, 4]}})"},
            {"atlases/Bag/sword.png", SolidPng(5, 6, {0, 0, 1, 1})},
            {"resources/Late.json", R"({"class": "Sprite", "atlas": "Bag", "name": "sword"})"},
            {"pack.json", R"({"bundles": [{"name": "bag", "include": ["SpriteAtlas/Bag"]}]})"},
        });
    }

    static bool IsBagLoaded() { return static_cast<bool>(Service<Assets>().FindSource("SpriteAtlas/Bag")); }
};

TEST_F(AtlasMgrTest, PackedSpritesShareAPageAndKeepTheirPixelsAndBorders) {
    RunLua("AtlasMgr.LoadCommonAtlas(function(code) assert(code == 0) end, { 'Common', 'COMMON' })");
    Step(5);
    const Ref<Sprite> panel = AtlasMgr::GetSprite("COMMON", "panel"), dot = AtlasMgr::GetSprite("common", "dot");
    EXPECT_EQ(panel, Assets::Load<Sprite>("SpriteAtlas/Common#panel"));
    EXPECT_EQ(panel->border, Vector4(1, 2, 3, 4));
    EXPECT_EQ(panel->rect.Size(), Vector2(20, 10));

    const Ref<Texture2D> page = Cast<Texture2D>(panel->GetTexture());
    EXPECT_EQ(page, dot->GetTexture());
    // The page has four bytes a pixel, row after row. On a page 32 pixels wide, a sprite at x 20,
    // y 0 would begin at byte (0 * 32 + 20) * 4 = 80.
    const auto corner = static_cast<size_t>(dot->rect.y * page->GetSize().x + dot->rect.x) * 4;
    EXPECT_THAT(page->GetPixels().subspan(corner, 4), testing::ElementsAre(0, 255, 0, 255));

    EXPECT_FALSE(AtlasMgr::GetSprite("Common", "Panel"));
    EXPECT_TRUE(Logged("尝试取Sprite Panel 失败"));
}

TEST_F(AtlasMgrTest, AnAtlasGoesWithItsLastUiAndBindsLateSpritesMeanwhile) {
    AtlasMgr::LoadCommonAtlas({}, {"Common"});
    // Loaded before its atlas, the sprite has no texture yet; it gets one when Bag arrives.
    const Ref<Sprite> late = Assets::Load<Sprite>("Late");
    EXPECT_FALSE(late->GetTexture());

    AtlasMgr::LoadControllerAtlas("One", {"Bag"}, {});
    // The missing atlas is logged but does not keep Bag, named beside it, from loading.
    Await(AtlasMgr::LoadControllerAtlas("Two", {"BAG", "Missing"}, {}));
    EXPECT_TRUE(Logged("初始化失败") && Logged("spriteatlas/missing"));
    EXPECT_TRUE(late->GetTexture());
    EXPECT_EQ(late->rect.Size(), Vector2(5, 6));

    AtlasMgr::UnloadControllerAtlas("one");
    // "Two" still holds Bag, so the sprite is still found.
    EXPECT_TRUE(AtlasMgr::GetSprite("Bag", "sword"));
    AtlasMgr::UnloadControllerAtlas("two");
    EXPECT_TRUE(Logged("图集:bag 被卸载"));
    EXPECT_TRUE(StepUntil([] { return !IsBagLoaded(); }));
}

TEST_F(AtlasMgrTest, AUiUnloadedDuringItsLoadGivesTheReferenceBack) {
    const Task<> load = AtlasMgr::LoadControllerAtlas("One", {"Bag"}, {});
    // The load has not finished, so there may be nothing to release yet. When it does finish, it
    // must see that its UI is gone and give its own reference back, or the bundle would stay
    // loaded.
    AtlasMgr::UnloadControllerAtlas("One");
    Await(load);
    EXPECT_TRUE(StepUntil([] { return !IsBagLoaded(); }));
    EXPECT_FALSE(AtlasMgr::GetSprite("Bag", "sword"));
    EXPECT_TRUE(Logged("Atlas并未加载") && Logged("返回NULL"));
}

TEST_F(AtlasMgrTest, TheSampleHasEveryCommonAtlas) {
    // Uses the sample's built package instead of the one from SetUp.
    Restart("", Built("package"));
    Await(XRes::Initialize());
    Template(R"({"components": [{"class": "XApp"}]})")->GetComponent<XApp>()->InitCommonAtlas();
    Step(10);
    EXPECT_EQ(UnexpectedErrors(), "");
}

}  // namespace
}  // namespace ringside
