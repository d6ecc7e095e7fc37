/*
 * Draws small scenes with the sample's shaders and judges the effects by pixels read back from the
 * screen. A test sets up squares or a canvas, starts an effect through a component or from Lua,
 * steps some frames and looks at single points or at the share of lit pixels. A unit is 16 pixels
 * and the origin lies at pixel (64, 64), so moving the camera or changing the screen's size upsets
 * the figures. Frames last 1/30 second, which makes the step counts durations.
 */
#include "effects/materials/XAfterImageEffects.h"
#include "effects/screen/XUIStaticBluredScreen.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/device/Screen.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"
#include "support/Pixels.h"

namespace ringside {
namespace {

/// With the sample's shaders. The screen is 128 by 128 pixels and shows x and y from -4 to 4 on black.
class LooksTest : public EngineTest {
protected:
    void SetUp() override {
        Restart("", Built("package"));
        Screen::Resize(128, 128);
        // The orthographic size is half the height: 4 units up and 4 down fill 128 pixels, at 16 a
        // unit.
        Spawn(R"({"name": "UICamera", "transform": {"localPosition": [0, 0, -10]},
            "components": [{"class": "Camera", "isMain": true, "orthographic": true, "orthographicSize": 4}]})");
    }

    /// A square of side 2, which scripts know as `go`, and its renderer as `renderer`.
    Ref<SceneObject> Square(std::string_view materials, const Vector3& position = {}, std::string_view more = "") {
        // `more` goes right behind the renderer in the JSON list of components, so it has to begin
        // with a comma.
        const Ref<SceneObject> object = Spawn(fmt::format(R"({{"components": [{{"class": "SkinnedMeshRenderer",
            "mesh": {{"positions": [[-1, -1, 0], [-1, 1, 0], [1, 1, 0], [1, -1, 0]], "indices": [0, 1, 2, 0, 2, 3]}},
            "materials": [{}]}} {}]}})",
                                                          materials, more));
        object->GetTransform().SetPosition(position);
        SetGlobal("go", object);
        // A new square takes over the globals and sets `calls` back to 0.
        RunLua("renderer, calls = go:GetComponent(Renderer), 0; function Count() calls = calls + 1 end");
        return object;
    }

    Ref<SceneObject> CanvasWith(std::string_view children) {
        // The reference size equals the screen's, so that a canvas unit is a pixel.
        return Spawn(fmt::format(R"({{"name": "Canvas", "transform": {{"class": "UiRect"}},
            "components": [{{"class": "Canvas", "referenceSize": [128, 128]}}], "children": [{}]}})",
                                 children));
    }

    static Color At(float x, float y) {
        // (-2, 2) becomes pixel (32, 96). Reading draws the scene as it now stands, so a change
        // shows without a Step.
        return Graphics::ReadScreen().GetPixel(RoundToInt(64 + x * 16), RoundToInt(64 + y * 16));
    }

    /// The share of a square's pixels that are not black.
    static double Coverage() {
        // The square has 32 * 32 = 1024 pixels. Just the first of a pixel's four bytes is looked
        // at, so a pure green or blue one counts as black. With more than one square the share can
        // exceed 1.
        const Image screen = Graphics::ReadScreen();
        int lit = 0;
        for (size_t i = 0; i < screen.bytes.size(); i += 4) lit += screen.bytes[i] > 0;
        return lit / 1024.;
    }

    static constexpr std::string_view redToon = R"({"shader": "Toon", "colors": {"_LambertColor": "#ff0000"}})";
};

TEST_F(LooksTest, TheReflectionIsDrawnOnlyWhereAFloorCanShowIt) {
    // A floor over the lowest quarter of the screen, from y -4 to -2, under a tall player whose reflection reaches
    // higher.
    Spawn(
        R"({"components": [{"class": "MeshRenderer", "materials": [{"shader": "Floor", "floats": {"_Reflectivity": 1}}],
        "mesh": {"positions": [[-4, -4, 1], [-4, -2, 1], [4, -2, 1], [4, -4, 1]], "indices": [0, 1, 2, 0, 2, 3]}}]})");
    // Scaled to a height of 4 around y 2, the player covers y 0 to 4 and his reflection 0 to -4.
    // The floor ends at -2, so the point at y -1 lies in the reflection but has no floor to show
    // it.
    const auto player = Square(redToon, {0, 2, 0}, R"(, {"class": "Mirror"})");
    player->SetLayer(Camera::NameToLayer("Player"));
    player->GetTransform().SetLocalScale({1, 2, 1});
    Step();
    EXPECT_THAT(At(0, -3), IsRgb(1, 0, 0));
    EXPECT_THAT(At(0, -1), IsRgb(0, 0, 0));

    // The screen looks the same whether the reflection is left undrawn above the floor or drawn
    // and not shown, so its own texture is read.
    const Ref<RenderTexture> reflection = Cast<RenderTexture>(*Shader::Globals().FindTexture("_ReflectionTex"));
    ASSERT_TRUE(reflection);
    const Image texture = Graphics::ReadPixels(*reflection);
    // Turns a world y into a row of the texture: -3 lies at (-3 + 4) / 8, an eighth of the height.
    const auto texel = [&](float y) {
        return texture.GetPixel(texture.width / 2, RoundToInt((y + 4) / 8 * texture.height));
    };
    EXPECT_THAT(texel(-3), IsRgb(1, 0, 0));
    // Beyond the floor and the texels that its filtering reaches, the reflection is not drawn.
    EXPECT_EQ(texel(-1).a, 0);
    EXPECT_EQ(texel(-0.5f), Color::Clear());
}

TEST_F(LooksTest, ADissolveEatsTheFigureAwayAndCallsBackForEachRenderer) {
    Square(fmt::format("{0}, {0}", redToon));
    // The copy becomes a child at the same place, which makes two renderers and so two calls of
    // Count. `shared` is kept to show that the effect leaves the shared material's `_Amount` at 0.
    RunLua(
        "Instantiate(go, go.transform); shared = renderer.sharedMaterial; XStaticEffect.Dissolve(go, 1, false, Count)");
    EXPECT_EQ(Coverage(), 1);
    // At 25 of 30 frames a part of the figure is left, and six more pass the end.
    Step(25);
    EXPECT_THAT(Coverage(), testing::AllOf(testing::Gt(0.1), testing::Lt(0.9)));
    Step(6);
    EXPECT_EQ(Coverage(), 0);
    // The `true` runs the dissolve backwards, so the figure is whole again after half a second (15
    // frames). A nil callback is allowed.
    RunLua("assert(calls == 2 and shared:GetFloat('_Amount') == 0); XStaticEffect.Dissolve(go, 0.5, true, nil)");
    Step(16);
    EXPECT_EQ(Coverage(), 1);
}

TEST_F(LooksTest, ASwappingDissolveShowsClonesOfToonMaterialsAndPutsAllBack) {
    Square(fmt::format(R"({}, {{"shader": "Unlit"}}, {{"shader": "Standard"}})", redToon));
    // With no model to swap in, Dissolve returns false and never calls Count, as the total of 1
    // below shows. With one, just the Toon material of the three gets a clone, so a single
    // material is left meanwhile.
    RunLua(R"(before, model = renderer.sharedMaterials, Material(Shader.Find("Toon"))
        assert(not XStaticEffect.Dissolve({}, go, 1, false, Count))
        assert(XStaticEffect.Dissolve({ model }, go, 0.2, false, Count) and #renderer.sharedMaterials == 1))");
    // The model has no colour set; the red has to come from the original material.
    EXPECT_THAT(At(0, 0), IsRgb(1, 0, 0));
    Step(7);
    // 0.2 seconds are 6 frames, so all three materials are back after 7. A renderer without a Toon
    // material then keeps what it has, yet its callback still comes, when the time is up and not
    // at once.
    RunLua(R"(assert(calls == 1 and renderer.sharedMaterials[1] == before[1] and #renderer.sharedMaterials == 3)
        renderer.sharedMaterials = { before[3] }
        XStaticEffect.Dissolve({ model }, go, 0.2, false, Count)
        assert(renderer.sharedMaterial == before[3] and calls == 1))");
    Step(7);
    RunLua("assert(calls == 2)");
}

TEST_F(LooksTest, AnAscentRisesToTheSideThatItIsTold) {
    Square(redToon);
    RunLua("XStaticEffect.Ascend(go, 1, false, false, Count); assert(renderer.material:GetVector('_VertexOff').x < 0)");
    // After 21 of 30 frames the foot of the figure has gone, and it shows at y 1.5, above its
    // former top edge at 1, and to the left.
    Step(21);
    EXPECT_THAT(At(0, -0.8f), IsRgb(0, 0, 0));
    EXPECT_GT(At(-0.5f, 1.5f).r, 0.9);
    RunLua("XStaticEffect.Ascend(go, 1, true, true, Count); assert(renderer.material:GetVector('_VertexOff').x > 0)");
}

TEST_F(LooksTest, AfterImagesStayBehindFadeInRealTimeAndExpire) {
    const auto figure = Square(R"({"shader": "Toon"})", {-2, 0, 0}, R"(, {"class": "XAfterImageEffects",
        "_OpenAfterImage": true, "_AfterImageColor": "#00ff00", "_IntervalTime": 0.1})");
    // Three frames make up the interval of 0.1 s, so one image is left at x -2 before the figure
    // moves away.
    Step(3);
    figure->GetTransform().SetPosition({2, 0, 0});
    // With the time scale at 0, just the real time can bring the fade on.
    Clock::SetTimeScale(0);
    Step(6);
    // Each frame multiplies the colour by the share of life that is left: 29/30, then 28/30 of
    // that, and so on to 24/30, which gives about 0.47 after six frames.
    EXPECT_THAT(At(-2, 0), IsRgb(0, 29 * 28 * 27 * 26 * 25 * 24 / std::pow(30, 6), 0));
    // The figure and a single image: none was added while the time stood still.
    EXPECT_EQ(Graphics::GetDrawCallCount(), 2);

    // The test's own reference keeps the mesh alive past the image's end, so a count of 1 means
    // that the effect has let go of it.
    const Ref<Mesh> baked = Service<Graphics>().looseMeshes.at(0).mesh;
    Step(26);
    EXPECT_EQ(baked->GetReferenceCount(), 1);
}

TEST_F(LooksTest, CurvesScrollsAndTheEnvironmentReachTheShader) {
    Square(redToon, {},
           R"(, {"class": "XUVAnimation", "uSpeed": 0.5}, {"class": "XRenderManager", "EnvironmentPlayerPower": 0.5})");
    // In one second the texture moves by 0.5, and the power of 0.5 halves the red.
    Step(30);
    EXPECT_THAT(At(0, 0), IsRgb(0.5, 0, 0));
    RunLua("assert(math.abs(renderer.material:GetVector('_MainTex_ST').z - 0.5) < 1e-4)");

    // The curve is a straight line, so it stands at 0.5 after 15 of 30 frames. `_Cutoff` becomes
    // 0.5 * 4 = 2, while `v4_Color_g` changes the green channel alone and gets the plain 0.5.
    SetGlobal("curve", New<AnimationCurve>(std::vector<AnimationCurve::Key>{{0, 0}, {1, 1}}));
    RunLua(
        "assert(XUtility.ReplaceMaterials(go, Material(Shader.Find('Standard')), { 'v4_Color_g', '_Cutoff' }, curve, "
        "true, 4))");
    Step(15);
    EXPECT_THAT(At(0, 0), IsRgb(1, 0.5, 1));
    RunLua("assert(math.abs(renderer.material:GetFloat('_Cutoff') - 2) < 1e-3)");
}

TEST_F(LooksTest, AFloorMirrorsThePlayersLayerWithoutLag) {
    // Scaled to a side of 8 around y -4, the floor reaches from y -8 to 0 and lies behind the
    // figures.
    Square(R"({"shader": "Floor", "floats": {"_Reflectivity": 1}, "colors": {"_Color": "#0000ff"}})", {0, -4, 1})
        ->GetTransform()
        .SetLocalScale({4, 4, 1});
    const auto player = Square(redToon, {-2, 2, 0}, R"(, {"class": "Mirror"})");
    player->SetLayer(Camera::NameToLayer("Player"));
    // This figure is not on the player's layer, so the floor below it has to stay blue.
    Square(redToon, {2, 2, 0});
    Step();
    EXPECT_THAT(At(-2, -2), IsRgb(1, 0, 0));
    EXPECT_THAT(At(2, -2), IsRgb(0, 0, 1));

    // Switched off and on again within a frame, the mirror has to work with no Step in between.
    player->SetActive(false);
    player->SetActive(true);
    EXPECT_THAT(At(-2, -2), IsRgb(1, 0, 0));
    Step();
    // At y 3 the reflection covers -4 to -2. Both points are read before the next Step: the new
    // place must be red already and the old one blue again.
    player->GetTransform().SetPosition({0, 3, 0});
    EXPECT_THAT(At(0, -3.5f), IsRgb(1, 0, 0));
    EXPECT_THAT(At(-2, -2), IsRgb(0, 0, 1));

    // Its camera is a hidden root of its own, which takes the lens of the main camera and stands where that stands.
    const auto reflector = [] {
        Ref<Camera> found;
        // Walks the roots itself, because SceneObject.Find does not see the camera.
        Service<Scene>().ForEachRoot([&](SceneObject& root) {
            if (root.name == "MirrorReflectionCamera") found = root.GetComponent<Camera>();
        });
        return found;
    };
    Camera& main = *Camera::Main();
    main.nearClipPlane = 0.5f;
    main.GetTransform().SetEulerAngles({10, 30, 5});
    // Reading the screen brings the reflecting camera into line with the main one. Of the angles
    // (10, 30, 5) it takes over all but the first, which stays 0.
    Graphics::ReadScreen();
    const Ref<Camera> camera = reflector();
    ASSERT_TRUE(camera);
    RunLua("assert(not SceneObject.Find('MirrorReflectionCamera'))");
    EXPECT_TRUE(camera->orthographic && camera->orthographicSize == 4 && camera->nearClipPlane == 0.5f);
    EXPECT_THAT(camera->GetTransform().GetPosition(), IsNear(Vector3(0, 0, -10)));
    EXPECT_THAT(camera->GetTransform().GetEulerAngles(), IsNear(Vector3(0, 30, 5)));
    // With the last mirror gone, its camera must go too.
    DestroyImmediate(player);
    Step();
    EXPECT_FALSE(reflector());
}

TEST_F(LooksTest, ABlurOfEndlessPassesStillEnds) {
    // 2147483647 passes would take practically forever, so Step returns, with `done` set, only if
    // their number is held down.
    CanvasWith(R"({"name": "Blur", "transform": {"class": "UiRect"}, "components": [
        {"class": "XUIStaticBluredScreen", "m_BlurMode": "Fast", "m_ReductionRate": "x8", "m_Iterations": 2147483647},
        {"class": "XUIStaticBluredScreenLayer"}]})");
    RunLua("SceneObject.Find('Blur'):GetComponent(XUIStaticBluredScreenLayer):BlurScreen(function() done = 1 end)");
    Step();
    RunLua("assert(done)");
}

TEST_F(LooksTest, EachBlurModeShowsAStillWithSoftEdgesAndHidesItsContentMeanwhile) {
    for (const auto& [mode, passes] : {std::pair("Fast", 0), {"Medium", 2}, {"Detail", 3}}) {
        const auto square = Square(redToon);
        const auto canvas =
            CanvasWith(fmt::format(R"({{"name": "Blur", "transform": {{"class": "UiRect"}}, "components": [
            {{"class": "XUIStaticBluredScreen", "m_BlurMode": "{}", "m_Iterations": {}}},
            {{"class": "XUIStaticBluredScreenLayer", "hideBeforeBlur": "@Panel"}}]}}, {{"name": "Panel"}})",
                                   mode, passes));
        // Find misses the panel while it is hidden. It has to be hidden from the call until the
        // blur is ready, so that it does not get into the still.
        RunLua(R"(SceneObject.Find("Blur"):GetComponent(XUIStaticBluredScreenLayer):BlurScreen(Count)
            assert(not SceneObject.Find("Panel")))");
        Step();
        RunLua("assert(calls == 1 and SceneObject.Find('Panel'))");
        // With the square gone, red on the screen can come only from the still.
        DestroyImmediate(square);
        Step();
        EXPECT_THAT(At(0, 0), IsRgb(1, 0, 0)) << mode;
        // The square ended at x 1, so the faint red just outside it is the soft edge.
        EXPECT_THAT(At(1.07f, 0).r, testing::AllOf(testing::Gt(0.1), testing::Lt(0.6))) << mode;
        EXPECT_TRUE(Camera::Main()->commandLists.empty());

        const auto blur = canvas->GetComponentInChildren<XUIStaticBluredScreen>();
        Screen::Resize(1920, 1080);
        EXPECT_EQ(blur->GetDesamplingSize(blur->m_ReductionRate), glm::ivec2(1024, 512));
        // Back to 128 by 128 before the next mode, whose points are worked out for 16 pixels a
        // unit.
        Screen::Resize(128, 128);
        // Must go before the next round, which looks up its own objects by the same names.
        DestroyImmediate(canvas);
    }
}

TEST_F(LooksTest, GreyImagesLoseTheirColour) {
    CanvasWith(
        R"({"name": "Icon", "transform": {"class": "UiRect"}, "components": [{"class": "UiImage", "color": "#00ff00"}]})");
    RunLua("icon = SceneObject.Find('Icon'):GetComponent(UiImage); XUtility.SetImageGrey(icon, true)");
    Step();
    // Pure green turns into a grey of 0.587, the weight of green in the usual luminance sum.
    EXPECT_THAT(At(0, 0), IsRgb(0.587, 0.587, 0.587));
    RunLua("XUtility.SetImageGrey(icon, false)");
    Step();
    EXPECT_THAT(At(0, 0), IsRgb(0, 1, 0));
}

TEST_F(LooksTest, TapsShowPooledEffectsAndAHoldEffectWhileTheFingerMoves) {
    CanvasWith(R"({"name": "Taps", "transform": {"class": "UiRect"}, "components": [
            {"class": "XScreenEffectPlay", "fxSample": "@Dot", "holdEffect": "@Dot", "fxContainer": "@Taps"}]},
        {"name": "Dot", "transform": {"class": "UiRect", "sizeDelta": [8, 8]}, "components": [{"class": "UiImage"}]})");
    // The canvas stands before the camera that maps the taps.
    RunLua(R"(taps, clicks = SceneObject.Find("Taps"), 0
        SceneObject.Find("Canvas"):GetComponent(Canvas).worldCamera = Camera.main
        taps:GetComponent(XScreenEffectPlay).screenClick = function() clicks = clicks + 1 end)");
    // Pixel (32, 96) is the point (-2, 2), where the tap's effect appears. The hold effect follows
    // the finger to (96, 96), which is (2, 2).
    Input::Post({PointerEvent::Kind::Down, {32, 96}});
    Input::Post({PointerEvent::Kind::Move, {96, 96}});
    Step(2);
    EXPECT_THAT(At(-2, 2), IsRgb(1, 1, 1));
    EXPECT_THAT(At(2, 2), IsRgb(1, 1, 1));
    Input::Post({PointerEvent::Kind::Up, {96, 96}});
    // Long enough for the tap's effect to run out; the hold effect has to vanish once the finger
    // is up.
    Step(32);
    EXPECT_EQ(Coverage(), 0);
    PostTap({64, 64});
    Step(3);
    // The press with a move counts as a click as well. One child after two taps shows that the
    // first effect's object was used again.
    RunLua("assert(clicks == 2 and taps.transform.childCount == 1)");

    // Through another camera, the same point of the screen lies elsewhere on the canvas.
    RunLua(R"(local aside = SceneObject("Aside"):AddComponent(Camera)
        aside.enabled, aside.orthographic, aside.orthographicSize = false, true, 4
        aside.transform.position = Vector3(2, 0, -10)
        taps:GetComponent(XScreenEffectPlay).fxRenderCamera = aside)");
    // Lets the effect of the tap before run out, or it would still light the centre.
    Step(32);
    PostTap({64, 64});
    Step(2);
    // The other camera stands at x 2, so the middle of the screen now means that x on the canvas.
    EXPECT_THAT(At(2, 0), IsRgb(1, 1, 1));
    EXPECT_THAT(At(0, 0), IsRgb(0, 0, 0));

    // With no camera left, the component must switch itself off and log it. Index 0 holds the
    // transform, so the component is at 1.
    DestroyImmediate(Camera::Main());
    EXPECT_FALSE(
        Spawn(R"({"components": [{"class": "XScreenEffectPlay", "fxSample": "@"}]})")->GetComponents()[1]->IsEnabled());
    EXPECT_TRUE(Logged("has no camera"));
}

}  // namespace
}  // namespace ringside
