/*
 * Builds canvases from JSON, works them with a simulated finger or from Lua, and checks positions,
 * layout, meshes, pixels and clicks. Nodes are found again by the names given in the JSON.
 * Positions are screen pixels with y upwards on a screen of 1280 by 720, where one canvas unit is
 * one pixel, so the expected numbers can be worked out from the rectangles. Changes to layout and
 * drawing are mostly read after a Step.
 */
#include "engine/assets/Assets.h"
#include "engine/core/Files.h"
#include "engine/device/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiControl.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "support/EngineTest.h"
#include "support/Finger.h"
#include "support/Pixels.h"

namespace ringside {
namespace {

class UiTest : public EngineTest {
protected:
    /// An object in JSON, 100 by 100 in its parent's middle unless `rect` says otherwise.
    static std::string Node(std::string_view name, std::string_view components, std::string_view rect = "",
                            std::string_view children = "") {
        return fmt::format(
            R"({{"name": "{}", "transform": {{"class": "UiRect"{}{}}}, "components": [{}], "children": [{}]}})", name,
            rect.empty() ? "" : ",", rect, components, children);
    }

    UiText& SpawnText(std::string text, float width = 1000) {
        SpawnCanvas(*this, Node("Text", R"({"class": "UiText", "fontSize": 20})"));
        UiText& label = ComponentAt<UiText>("Text");
        // The anchors are a single point in the middle, so the size delta is the size itself.
        label.GetUiRect().SetSizeDelta({width, 100});
        label.SetText(std::move(text));
        return label;
    }

    static constexpr std::string_view button = R"({"class": "UiImage"}, {"class": "Button"})";
    Finger finger{*this};
};

TEST_F(UiTest, RectanglesFollowTheirAnchorsAndTheScreen) {
    // The bar leaves 20 free on each side and spans x from 20 to 1260 and y from 660 to 720. The
    // corner hangs on its lower right end, so it lies at (1260 - 5, 660 + 5).
    SpawnCanvas(
        *this, Node("Bar", "", R"("anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [-40, 60])",
                    Node("Corner", "", R"("anchorMin": [1, 0], "anchorMax": [1, 0], "anchoredPosition": [-5, 5])")));
    EXPECT_THAT(PointOf("Corner"), IsNear(Vector2(1255, 665)));

    // Half the height halves the scale, and the canvas becomes 1600 by 720 units. The corner is
    // then at (1575, 665) units, which is (787.5, 332.5) pixels.
    Screen::Resize(800, 360);
    Step();
    UiRect& corner = UiRect::Of(ObjectAt("Corner"));
    EXPECT_THAT(PointOf("Corner"), IsNear(Vector2(787.5f, 332.5f)));
    EXPECT_THAT(ComponentAt<Camera>("UICamera").WorldToScreenPoint(corner.GetPosition()),
                IsNear(Vector3(787.5f, 332.5f, 100)));

    // Moving the local position has to carry over into the anchored position: -5 + 5 = 0.
    corner.SetLocalPosition(corner.GetLocalPosition() + Vector3(5, 0, 0));
    EXPECT_THAT(corner.GetAnchoredPosition(), IsNear(Vector2(0, 5)));
    // With true the object keeps its place on the screen under the new parent. The 5 units it
    // moved are 2.5 pixels at this scale, hence 790.
    corner.SetParent(ObjectAt("Canvas").GetTransform(), true);
    EXPECT_THAT(PointOf("Corner"), IsNear(Vector2(790, 332.5f)));
    // In Lua 0/0 is not a number, and the setter refuses it with an error.
    EXPECT_THAT([&] { RunLua("SceneObject.Find('Bar').transform.sizeDelta = Vector2(0/0, 1)"); }, FailsWith("finite"));
}

TEST_F(UiTest, DrawsFillsGroupsClipsAndText) {
    const auto red = [](std::string_view more) {
        return fmt::format(R"({{"class": "UiImage", "color": "#ff0000"{}}})", more);
    };
    // The bar covers x from 190 to 290, of which a quarter ends at 215. The pie's 0.3 is 108
    // degrees clockwise from the top around (440, 360). The clip ends at 690, inside the wide
    // image that reaches 740, and its group halves the red.
    SpawnCanvas(
        *this,
        Node("Bar", red(R"(, "type": "Filled", "fillAmount": 0.25)"), R"("anchoredPosition": [-400, 0])") + "," +
            Node("Pie", red(R"(, "type": "Filled", "fillMethod": "Radial", "fillAmount": 0.3)"),
                 R"("anchoredPosition": [-200, 0])") +
            "," +
            Node("Clip", R"({"class": "UiClip"}, {"class": "UiGroup", "alpha": 0.5})", "",
                 Node("Wide", red(""), R"("sizeDelta": [200, 50])")) +
            "," +
            Node(
                "Text",
                R"({"class": "UiText", "text": "<color=#0f0>十</color>", "fontSize": 200, "alignment": "MiddleCenter"})",
                R"("anchoredPosition": [300, 0])"));
    Step();
    const Image screen = Graphics::ReadScreen();
    // The point (480, 355) is about 97 degrees round the pie, just inside the fill; (445, 320) is
    // at about 173 degrees and stays black.
    const std::tuple<int, int, float> reds[] = {{205, 360, 1}, {225, 360, 0},    {480, 355, 1}, {445, 320, 0},
                                                {420, 380, 0}, {680, 360, 0.5f}, {700, 360, 0}};
    for (const auto& [x, y, value] : reds) EXPECT_THAT(screen.GetPixel(x, y), IsRgb(value, 0, 0)) << x;
    // The vertical stroke of the letter passes through x = 940, and its green comes from the tag.
    // Forty pixels to the left there is only background.
    EXPECT_THAT(screen.GetPixel(940, 310), IsRgb(0, 1, 0));
    EXPECT_THAT(screen.GetPixel(900, 310), IsRgb(0, 0, 0));
}

TEST_F(UiTest, ImagesOfOneTextureAreOneBatchThatIsRebuiltOnlyAfterAChange) {
    const Ref<SceneObject> canvas = SpawnCanvas(*this);
    const Ref<Texture> atlas = New<Texture2D>(8, 8);
    Ref<UiImage> image;
    for (int i = 0; i < 500; ++i) {
        image = SceneObject::Create("Image", ClassOf<UiRect>())->AddComponent<UiImage>();
        image->GetTransform().SetParent(canvas->GetTransform(), false);
        // Each image has a sprite of its own, so what lets them share a batch is the texture and
        // not the sprite.
        image->SetSprite(Sprite::Create(atlas));
    }
    Step();
    const UiDrawing& drawing = canvas->GetComponent<Canvas>()->GetDrawing();
    EXPECT_EQ(drawing.batches.size(), 1);
    // A version grows when its mesh is rebuilt. The pair tells the canvas's joined mesh from the
    // image's own.
    const std::pair versions(drawing.mesh->GetVersion(), image->GetMesh().GetVersion());

    // Setting the colour it already has is no change, so three frames leave both meshes alone.
    image->SetColor(image->GetColor());
    Step(3);
    EXPECT_EQ(std::pair(drawing.mesh->GetVersion(), image->GetMesh().GetVersion()), versions);
    // A move changes where the image lies in the canvas but not its own mesh, so only the joined
    // mesh is built again.
    image->GetUiRect().SetAnchoredPosition({1, 0});
    Step();
    EXPECT_GT(drawing.mesh->GetVersion(), versions.first);
    EXPECT_EQ(image->GetMesh().GetVersion(), versions.second);
}

TEST_F(UiTest, WhatHasNoAlphaIsLeftOutOfTheDrawing) {
    // The sheet covers the whole canvas and lies between the two white images in drawing order, so
    // leaving it out must not disturb its neighbours on either side.
    const std::string image = R"({"class": "UiImage", "color": "#ff000000"})";
    const Ref<SceneObject> canvas = SpawnCanvas(
        *this, Node("Left", R"({"class": "UiImage"})", R"("anchoredPosition": [-200, 0])") + "," +
                   Node("Sheet", image, R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0])") + "," +
                   Node("Right", R"({"class": "UiImage"})", R"("anchoredPosition": [200, 0])"));
    const UiDrawing& drawing = canvas->GetComponent<Canvas>()->GetDrawing();
    // Through the colour's alpha, then the tint's; red over black shows as much red as it has alpha.
    const std::tuple<float, float, size_t> cases[] = {{0, 1, 12}, {0.5f, 1, 18}, {1, 0, 12}, {1, 1, 18}};
    for (const auto& [colorAlpha, tintAlpha, indices] : cases) {
        UiImage& sheet = ComponentAt<UiImage>("Sheet");
        sheet.SetColor({1, 0, 0, colorAlpha});
        sheet.tint.a = tintAlpha;
        Step();
        const Image screen = Graphics::ReadScreen();
        EXPECT_EQ(drawing.mesh->indices.size(), indices) << colorAlpha << tintAlpha;
        EXPECT_THAT(screen.GetPixel(640, 360), IsRgb(colorAlpha * tintAlpha, 0, 0)) << colorAlpha << tintAlpha;
        // The left image is white, so the red laid over it takes away green and blue by its alpha:
        // at 0.5 the pixel is (1, 0.5, 0.5).
        EXPECT_THAT(screen.GetPixel(440, 360), IsRgb(1, 1 - colorAlpha * tintAlpha, 1 - colorAlpha * tintAlpha));
    }
}

TEST_F(UiTest, TextBreaksItsLinesAndReadsItsTags) {
    UiText& label = SpawnText("", 100);
    // At size 20 a line of 100 holds five Chinese letters. A full stop may not begin a line and
    // takes the letter before it along; an opening bracket may not end one. Tags may close in the
    // wrong order, while unknown tags and ends without a beginning stay as text. A byte that is no
    // UTF-8 becomes the replacement character.
    const std::pair<std::string, std::string> cases[] = {
        {"one two three", "onetwo|three"},
        {"a\n\nb", "a||b"},
        {"一二三四五六", "一二三四五|六"},
        {"一二三四五。六", "一二三四|五。六"},
        {"一二三四《五》", "一二三四|《五》"},
        {"<size=50>一二</size>三", "一二|三"},
        {"<b><color=red>a</b></color>", "a"},
        {"<x></b>", "<x></b>"},
        {"a\xFF!", "a\uFFFD!"},
    };
    for (const auto& [text, expected] : cases) {
        label.SetText(text);
        std::u32string lines;
        int line = 0;
        for (const auto& glyph : label.GetLayout().glyphs) {
            // This adds one bar for each line begun since the last glyph, so an empty line gives
            // two in a row. Spaces and line breaks have no glyph and do not appear.
            lines.append(glyph.line - std::exchange(line, glyph.line), '|') += glyph.letter;
        }
        EXPECT_EQ(Text::ToUtf8(lines), expected);
        // After the loop, line is also the number of bars, so the difference counts the glyphs,
        // with four corners each. For "a||b" that is 4 - 2 = 2 glyphs and 8 corners.
        EXPECT_EQ(label.GetMesh().positions.size(), 4 * (lines.size() - line));
    }
}

TEST_F(UiTest, TextSurvivesAFullGlyphAtlasAndABrokenFont) {
    UiText& first = SpawnText("十");
    Step();
    const Image before = Graphics::ReadScreen();

    std::u32string many;
    // These are 300 different letters, since repeated ones would share a place in the atlas. At
    // about 90 by 90 pixels they need some 2.4 million, far more than the 262,144 of 512 by 512.
    for (char32_t letter = U'一'; many.size() < 300; ++letter) many += letter;
    const Ref<UiText> second =
        Instantiate(first.GetSceneObject(), ObjectAt("Canvas").GetTransform())->GetComponent<UiText>();
    second->SetText("<size=90>" + Text::ToUtf8(many));
    // The second text lies far below the screen, so the two pictures can differ only if the
    // growing atlas spoils the first text.
    second->GetUiRect().SetAnchoredPosition({0, -2000});
    Step();
    EXPECT_GT(Service<GlyphAtlas>().GetTexture()->GetWidth(), 512);
    EXPECT_TRUE(Graphics::ReadScreen().bytes == before.bytes);

    WriteResource("Broken.ttf", "no font");
    first.SetFont(Assets::Load<Font>("Broken"));
    Step();
    EXPECT_TRUE(Logged("roken.ttf is no usable font"));
    // A font that cannot be used does not make the text vanish: the letter still has its four
    // corners, though it looks different.
    EXPECT_EQ(first.GetMesh().positions.size(), 4);
    EXPECT_FALSE(Graphics::ReadScreen().bytes == before.bytes);
}

TEST_F(UiTest, AFontCollectionPacksAsAFontOfItsFirstFaceOrOfTheNamedOne) {
    // The client's own font.
    const std::string collection = Files::Read("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    const auto label = [](std::string_view font) {
        return fmt::format(R"({{"class": "SceneObject", "transform": {{"class": "UiRect"}},
            "components": [{{"class": "UiText", "font": "{}"}}]}})",
                           font);
    };
    // The number after # picks a face of the collection. The plain name and #0 give the same font
    // object, and #1 is the monospaced face, in which i is as wide as W.
    PackAndRestart({{"resources/Fonts/Hei.ttc", collection}, {"resources/UI/Mono.json", label("Fonts/Hei#1")}});
    const Ref<Font> first = Assets::Load<Font>("Fonts/Hei");
    const Ref<Font> mono = Assets::Load<SceneObject>("UI/Mono")->GetComponent<UiText>()->GetFont();
    EXPECT_EQ(Assets::Load<Font>("Fonts/Hei#0"), first);
    EXPECT_FLOAT_EQ(first->GetAdvance('i', false), Font::System().GetAdvance('i', false));
    EXPECT_FLOAT_EQ(mono->GetAdvance('i', false), mono->GetAdvance('W', false));
    EXPECT_LT(first->GetAdvance('i', false), first->GetAdvance('W', false));

    EXPECT_THAT(
        [&] {
            // The collection has no face #2. The label that names it makes the packing fail, and
            // the message names the reference.
            PackAndRestart({{"resources/Fonts/Hei.ttc", collection}, {"resources/UI/Mono.json", label("Fonts/Hei#2")}});
        },
        FailsWith("Fonts/Hei#2"));
}

TEST_F(UiTest, StacksAndFittersSizeThemselvesToTheirText) {
    // Six letters of 20 need 120 and do not fit into 100, so the text takes two lines of 25 each.
    const std::string row =
        Node("Row", R"({"class": "UiText", "fontSize": 20, "text": "一二三四五六"}, {"class": "UiSizeFitter"})");
    SpawnCanvas(*this, Node("Stack", R"({"class": "UiStack", "spacing": 10, "padding": 5}, {"class": "UiSizeFitter"})",
                            "", row + "," + Node("Last", "")));
    Step();
    // From the top these are the padding, the two lines, the spacing, the last child at its
    // default height and the padding again.
    EXPECT_FLOAT_EQ(UiRect::Of(ObjectAt("Stack")).GetRect().height, 5 + 50 + 10 + 100 + 5);
    EXPECT_THAT(PointOf("Last", {0.5f, 0}), IsNear(PointOf("Stack", {0.5f, 0}) + Vector2(0, 5)));
}

TEST_F(UiTest, OnlyAWholePressOnAReachableButtonClicks) {
    // The icon covers the button, so presses land on the child and have to count for the button
    // above it.
    SpawnCanvas(*this, Node("Group", R"({"class": "UiGroup"})", "",
                            Node("Button", button, "", Node("Icon", R"({"class": "UiImage"})"))));
    RunLua(R"(
        clicks, group = 0, SceneObject.Find('Group'):GetComponent(UiGroup)
        button = SceneObject.Find('Button'):GetComponent(Button)
        button:RemoveListener(button:AddListener(error))
        button:AddListener(function() clicks = clicks + 1 end))");
    finger.Click("Button");
    EXPECT_EQ(EventSystem::GetSelected(), &ObjectAt("Button"));

    // Four attempts follow that must not count: a release away from the button, a cancelled touch,
    // a button that is not interactable and a group that lets touches through.
    finger.Drag("Button", {200, 0});
    finger.Press(PointOf("Button"));
    Input::CancelTouches();
    finger.Rest(2).Lift();
    RunLua("button.interactable = false");
    finger.Click("Button");
    RunLua("button.interactable = true group.blocksRaycasts = false");
    finger.Click("Button");
    RunLua("assert(clicks == 1, clicks) group.blocksRaycasts = true");

    // The counting listener runs first and makes it 2. The next one destroys the UI with the
    // button in it, and the one after that must no longer be called.
    RunLua("button:AddListener(function() DestroyImmediate(SceneObject.Find('UI')) end) button:AddListener(error)");
    finger.Click("Button");
    RunLua("assert(clicks == 2 and not IsAlive(button))");
}

TEST_F(UiTest, TheToggleAndSliderWidgetsFollowTheFinger) {
    // The widgets come from the built package, so it has to be loaded before they can be.
    Restart("", Built("package"));
    for (const std::string kind : {"Toggle", "Slider"})
        SetGlobal(kind + "Widget", Assets::Load<SceneObject>("UI/Widgets/" + kind));
    SpawnCanvas(*this);
    RunLua(R"(
        heard = {}
        for y, kind in ipairs({ 'Toggle', 'Slider' }) do
            local widget = Instantiate(_G[kind .. 'Widget'], SceneObject.Find('Canvas').transform)
            widget.transform.anchoredPosition = Vector2(0, 100 * y)
            widget:GetComponent(_G[kind]):AddListener(function(value) heard[#heard + 1] = tostring(value) end)
        end)");
    finger.Click("Toggle");
    EXPECT_TRUE(ComponentAt<UiImage>("Check").IsEnabled());
    // The press already sets the value of the place it hits, 0.25. The finger then leaves the
    // widget to the right and downwards but keeps hold of the slider, which stops at 1.
    finger.Press(PointOf("Track", {0.25f, 0.5f})).MoveBy({900, -300}).Lift();
    EXPECT_EQ(RunLua("return table.concat(heard, ' ')"), Value("true 0.25 1"));
    EXPECT_THAT(PointOf("Handle"), IsNear(PointOf("Track", {1, 0.5f})));
}

TEST_F(UiTest, AScrollViewDragsGlidesAndSpringsBack) {
    // The view is a window of 100 by 100. The content hangs from its upper edge and is 1000 high,
    // and it is itself a button, so the same finger could drag or click.
    SpawnCanvas(
        *this,
        Node("View",
             R"({"class": "UiClip"}, {"class": "ScrollView", "content": "@Canvas/View/Content", "horizontal": false})",
             "",
             Node("Content", button,
                  R"("anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "sizeDelta": [100, 1000])")));
    ScrollView& view = ComponentAt<ScrollView>("View");
    const auto offset = [&] { return view.content->GetAnchoredPosition(); };
    ComponentAt<Button>("Content").onClick.Add([] { ADD_FAILURE() << "a drag is no click"; });
    // This point is 50 below the view. The content reaches it but is clipped there, so the click
    // must not arrive.
    finger.Click(PointOf("View") - Vector2(0, 100));

    // The finger goes up 40 and the content follows by 30, since the first 10 are spent before the
    // drag takes hold. The move sideways has no effect because horizontal is off. Resting before
    // the lift leaves no speed to glide on.
    finger.Press(PointOf("View")).MoveBy({0, 10}).MoveBy({20, 30}).Rest(15).Lift();
    Step(10);
    EXPECT_THAT(offset(), IsNear(Vector2(0, 30)));

    finger.Drag("View", {0, 100});
    const float released = offset().y;
    Step(150);
    // Let go while moving, the content glides on by more than the drag itself, and its velocity
    // ends at exactly zero.
    EXPECT_GT(offset().y, released + 100);
    EXPECT_EQ(view.velocity, Vector2());

    view.SetNormalizedPosition({0, 1});
    // The pull goes down past the upper end, where the content gives way by only 50 for a pull of
    // 210. After the lift it returns to exactly 0, not just near it.
    finger.Press(PointOf("View")).MoveBy({0, -210}, 21);
    EXPECT_THAT(offset(), IsNear(Vector2(0, -50)));
    finger.Lift();
    Step(30);
    EXPECT_EQ(offset(), Vector2());
}

}  // namespace
}  // namespace ringside
