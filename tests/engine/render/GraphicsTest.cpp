#include "engine/assets/Assets.h"
#include "engine/device/Screen.h"
#include "engine/device/Window.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "support/EngineTest.h"
#include "support/Pixels.h"

namespace ringside {
namespace {

/// The screen is 100 by 100 pixels and shows x and y from -5 to 5 on blue.
class GraphicsTest : public EngineTest {
protected:
    void SetUp() override {
        Screen::Resize(100, 100);
        camera = Spawn(R"({"transform": {"localPosition": [0, 0, -10]}, "components": [
            {"class": "Camera", "isMain": true, "orthographic": true, "backgroundColor": "#0000ff"}]})")
                     ->GetComponent<Camera>();
    }

    static Ref<Mesh> Square() {
        const Ref<Mesh> mesh = New<Mesh>();
        mesh->positions = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
        mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        mesh->AddQuadIndices();
        return mesh;
    }

    template <class T = MeshRenderer>
    static Ref<T> Show(const Color& color, const Vector3& position = {}, std::string_view shader = Shader::standard) {
        const Ref<T> renderer = SceneObject::Create("Square")->AddComponent<T>();
        renderer->mesh = Square();
        renderer->SetMaterial(New<Material>(Shader::Find(shader)));
        renderer->GetSharedMaterial()->SetMainColor(color);
        renderer->GetTransform().SetPosition(position);
        return renderer;
    }

    static Color At(float x, float y) {
        return Graphics::ReadScreen().GetPixel(RoundToInt(50 + x * 10), RoundToInt(50 + y * 10));
    }

    static constexpr Color red = {1, 0, 0, 1}, green = {0, 1, 0, 1};
    Ref<Camera> camera;
};

TEST_F(GraphicsTest, NothingIsDrawnInAHeadlessRunUntilSomebodyLooks) {
    Show(red, {3, 3, 0});
    Step(3);
    EXPECT_FALSE(Service<Window>().IsOpen());
    EXPECT_THAT(At(3, 3), IsRgb(1, 0, 0));
    EXPECT_THAT(At(3, -3), IsRgb(0, 0, 1));
}

TEST_F(GraphicsTest, DepthThenSortingOrderThenDistanceDecideWhatShows) {
    const auto near = Show(red, {0, 0, 1});
    Show(green, {0, 0, 2});
    EXPECT_THAT(At(0, 0), IsRgb(1, 0, 0));
    near->GetSceneObject().SetLayer(3);
    camera->cullingMask = 1;
    EXPECT_THAT(At(0, 0), IsRgb(0, 1, 0));

    Show({1, 0, 0, 0.5f}, {3, 0, 1}, Shader::unlit);
    const auto far = Show(green, {3, 0, 2}, Shader::unlit);
    EXPECT_THAT(At(3, 0), IsRgb(0.5, 0.5, 0));
    far->sortingOrder = 1;
    EXPECT_THAT(At(3, 0), IsRgb(0, 1, 0));
    far->GetMaterial()->SetFloat("_DstBlend", static_cast<float>(BlendFactor::One));
    EXPECT_THAT(At(3, 0), IsRgb(0.5, 1, 0.5));
}

TEST_F(GraphicsTest, BackFacesAreCulledButMirroredFrontsAreNot) {
    Transform& square = Show(red)->GetTransform();
    square.SetLocalScale({-1, 1, 1});
    EXPECT_THAT(At(0, 0), IsRgb(1, 0, 0));
    square.SetLocalEulerAngles({0, 180, 0});
    EXPECT_THAT(At(0, 0), IsRgb(0, 0, 1));
}

TEST_F(GraphicsTest, AntiAliasingBlendsAnEdgeThatCrossesAPixel) {
    Restart(R"({"antiAliasing": 4})");
    SetUp();
    Show(red, {0.05f, 0, 0});
    EXPECT_THAT(At(1, 0), IsRgb(0.5, 0, 0.5));
}

TEST_F(GraphicsTest, ALightShadesAndOwnMaterialsLeaveSharedOnesAlone) {
    const auto left = Show(Color::White(), {-3, 0, 0}), right = Show(red, {3, 0, 0});
    right->SetMaterial(left->GetSharedMaterial());
    right->GetMaterial()->SetMainColor(green);
    Spawn(
        R"({"transform": {"localRotation": [0, 60, 0]}, "components": [{"class": "Light", "ambient": [0.1, 0, 0]}]})");
    EXPECT_THAT(At(-3, 0), IsRgb(0.6, 0.5, 0.5));
    EXPECT_THAT(At(3, 0), IsRgb(0, 0.5, 0));
}

TEST_F(GraphicsTest, AMaterialsCloneHasAllThatAFileGivesItAndGoesItsOwnWay) {
    WriteResource("Shiny.json", R"({"class": "Material", "shader": "Standard", "floats": {"_Glow": 2},
        "colors": {"_Tint": "#ff0000"}, "vectors": {"_Wind": [1, 2, 3, 4]}, "keywords": ["SHINY"], "renderQueue": 3100})");
    const Ref<Material> original = Assets::Load<Material>("Shiny");
    const Ref<Texture> texture = New<Texture2D>(2, 2);
    original->SetTexture("_MainTex", texture);

    original->name = "Shiny";
    const Ref<Material> clone = original->Clone();
    EXPECT_EQ(clone->name, "Shiny");
    EXPECT_EQ(clone->GetShader(), original->GetShader());
    EXPECT_EQ(clone->GetFloat("_Glow"), 2);
    EXPECT_EQ(clone->GetColor("_Tint"), red);
    EXPECT_EQ(clone->GetVector("_Wind"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(clone->GetTexture("_MainTex"), texture);
    EXPECT_TRUE(clone->IsKeywordEnabled("SHINY"));
    EXPECT_EQ(clone->GetRenderQueue(), 3100);

    clone->SetFloat("_Glow", 5);
    clone->SetKeyword("SHINY", false);
    EXPECT_EQ(original->GetFloat("_Glow"), 2);
    EXPECT_TRUE(original->IsKeywordEnabled("SHINY"));
}

TEST_F(GraphicsTest, SkinsFollowTheirBonesOnEitherSideOfTheDriversLimit) {
    for (const size_t count : {SkinnedMeshRenderer::maxGpuBones, SkinnedMeshRenderer::maxGpuBones + 1}) {
        const auto skin = Show<SkinnedMeshRenderer>(red, {0, -3, 0});
        skin->mesh->bindPoses.resize(count);
        skin->mesh->boneWeights.assign(4, {{count - 1, 0, 0, 0}, {0.5f, 0.5f, 0, 0}});
        skin->bones.assign(count, SceneObject::Create("Still")->GetTransform());
        skin->bones.back() = SceneObject::Create("Moved")->GetTransform();
        skin->bones.back()->SetPosition({6, 0, 0});
        EXPECT_THAT(At(3, 0), IsRgb(1, 0, 0)) << count;
        EXPECT_THAT(At(0, 0), IsRgb(0, 0, 1)) << count;

        const Ref<Mesh> baked = New<Mesh>();
        skin->BakeMesh(*baked);
        EXPECT_THAT(baked->positions[0], IsNear(Vector3(2, 2, 0)));
        DestroyImmediate(skin);
    }
}

TEST_F(GraphicsTest, ImagesStandUprightAndShowTheirChanges) {
    Image image(1, 2);
    image.bytes = {255, 0, 0, 255, 0, 255, 0, 255};
    WriteResource("Flag.png", image.ToPng());
    const Ref<Texture2D> texture = Assets::Load<Texture2D>("Flag");
    texture->filterMode = FilterMode::Point;
    Show(Color::White())->GetMaterial()->SetTexture("_MainTex", texture);
    EXPECT_THAT(At(0, -0.5f), IsRgb(1, 0, 0));
    // The driver has the pixels now, and the texture still gives them.
    EXPECT_THAT(texture->GetPixels(), testing::ElementsAreArray(image.bytes));
    texture->EditPixels()[4] = 255;
    EXPECT_THAT(At(0, 0.5f), IsRgb(1, 1, 0));
}

TEST_F(GraphicsTest, WhatAPictureLeavesOfItsFileIsNamed) {
    // A still picture with the chunk of an animation before its pixels.
    std::string png = SolidPng(2, 2, red);
    png.insert(33, std::string("\0\0\0\x08"
                               "acTL\0\0\0\x01\0\0\0\0\0\0\0\0",
                               20));
    WriteResource("Moving.png", png);
    EXPECT_THAT(Assets::Load<Texture2D>("Moving")->GetPixels()[0], 255);
    EXPECT_TRUE(Logged("Moving.png: acTL: of an animated PNG only the still picture"));

    // Exif data in either byte order, with one entry after its count.
    const auto jpeg = [](std::string_view tiff) {
        const std::string exif = std::string("Exif\0\0", 6) + std::string(tiff);
        return std::string("\xFF\xD8\xFF\xE1", 4) + char((exif.size() + 2) >> 8) + char(exif.size() + 2) + exif +
               "\xFF\xDA";
    };
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {jpeg(std::string("MM\0\x2A\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0", 22)),
         {"Exif Orientation: the picture is shown as it is stored, not turned as 6 asks"}},
        {jpeg(std::string("II\x2A\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0\x08\0\0\0", 22)),
         {"Exif Orientation: the picture is shown as it is stored, not turned as 8 asks"}},
        {jpeg(std::string("II\x2A\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0\x01\0\0\0", 22)), {}},
        {jpeg(std::string("II\x2A\0\x08\0\0\0\x09\0\x12\x01", 12)), {}},
        {jpeg("II"), {}},
    };
    for (const auto& [bytes, omissions] : cases) EXPECT_EQ(Image::FindOmissions(bytes), omissions);
}

TEST_F(GraphicsTest, BrokenContentIsNamedOnceAndDrawsMagentaOrNothing) {
    WriteResource("Torn.png", SolidPng(8, 8, red).substr(0, 50));
    WriteResource("Shaders/Typo.glsl", "void main() { oops; }");
    Show(Color::White(), {-3, 0, 0})->GetMaterial()->SetTexture("_MainTex", Assets::Load<Texture2D>("Torn"));
    Show(red, {}, "Typo");
    Show(red, {3, 0, 0})->mesh->indices[0] = 4;

    EXPECT_THAT(At(-3.9f, -0.9f), IsRgb(1, 0, 1));
    EXPECT_THAT(At(0, 0), IsRgb(1, 0, 1));
    EXPECT_THAT(At(3, 0), IsRgb(0, 0, 1));
    for (const char* text : {"Torn.png", "oops", "index beyond"}) EXPECT_EQ(CountLogged(text), 1) << text;
}

TEST_F(GraphicsTest, MasksShowSpritesInsideOrOutsideWithinTheirRange) {
    WriteResource("Dot.png", SolidPng(200, 200, Color::White()));
    const auto mask =
        Spawn(R"({"components": [{"class": "SpriteMask", "sprite": "Dot"}]})")->GetComponent<SpriteMask>();
    const auto sprite = Spawn(R"({"transform": {"localScale": [4, 4, 1]}, "components": [{"class": "SpriteRenderer",
        "sprite": "Dot", "color": "#ff0000", "maskInteraction": "VisibleInsideMask"}]})")
                            ->GetComponent<SpriteRenderer>();
    EXPECT_THAT(At(0, 0), IsRgb(1, 0, 0));
    EXPECT_THAT(At(3, 0), IsRgb(0, 0, 1));
    sprite->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    EXPECT_THAT(At(0, 0), IsRgb(0, 0, 1));
    EXPECT_THAT(At(3, 0), IsRgb(1, 0, 0));
    mask->isCustomRangeActive = true;
    EXPECT_THAT(At(0, 0), IsRgb(1, 0, 0));
}

TEST_F(GraphicsTest, ACanvasIsClippedAndLiesOnTopOrAmongItsCamerasRenderers) {
    Show(red, {}, Shader::unlit)->sortingOrder = 1;
    const Ref<UiDrawing> canvas = New<UiDrawing>();
    canvas->mesh = Square();
    canvas->toScreen = ComposeMatrix({50, 50, 0}, {}, Vector3(50));
    canvas->batches = {{.range = {0, 6}, .clip = Rect{0, 0, 70, 100}}};
    Graphics::DrawUi(canvas);
    EXPECT_THAT(At(0, 0), IsRgb(1, 1, 1));
    EXPECT_THAT(At(3, 0), IsRgb(0, 0, 1));
    EXPECT_EQ(Graphics::GetDrawCallCount(), 2);

    canvas->camera = camera;
    EXPECT_THAT(At(0, 0), IsRgb(1, 0, 0));
    EXPECT_THAT(At(-3, 0), IsRgb(1, 1, 1));
    Step();
    EXPECT_THAT(At(-3, 0), IsRgb(0, 0, 1));
}

TEST_F(GraphicsTest, LayersThatGoWithTheCameraAreDrawnOnceAsAPictureWhileTheyLieBehindAllThatIsOpaque) {
    // Three half-clear layers that go with the camera, far beyond an opaque square that the camera passes by and a
    // ground that reaches behind it. Over the screen they add up to more than two layers.
    camera->orthographic = false;
    camera->GetTransform().SetPosition({0.5f, 0, -10});
    for (const auto& [color, place, size] : {std::tuple{Color(1, 0, 0, 0.5f), Vector3(0, 0, 60), 40.f},
                                             {Color(0, 1, 0, 0.5f), Vector3(20, 10, 60), 40.f},
                                             {Color(1, 1, 1, 0.5f), Vector3(-15, -10, 60), 40.f}}) {
        const auto layer = Show(color, {}, Shader::unlit);
        layer->GetTransform().SetParent(camera->GetTransform(), false);
        layer->GetTransform().SetLocalPosition(place);
        layer->GetTransform().SetLocalScale(Vector3(size));
        layer->sortingOrder = -1;
    }
    Show(green, {0, 1, 0});
    Transform& ground = Show(Color(0.5f, 0.5f, 0.5f, 1), {0, -3, 0})->GetTransform();
    ground.SetEulerAngles({90, 0, 0});
    ground.SetLocalScale(Vector3(30));
    const auto drawn = [] {
        Image image = Graphics::ReadScreen();
        return std::pair(std::move(image.bytes), Graphics::GetDrawCallCount());
    };

    // Drawn as they are; then, once they came out alike, from a picture, in one draw where there were three. It is
    // made where the camera now is, in three draws more, and lasts as the camera moves back.
    const auto [drawnAsTheyAre, draws] = drawn();
    EXPECT_EQ(draws, 5);
    camera->GetTransform().SetPosition({0, 0, -10});
    const auto [elsewhere, makingThePicture] = drawn();
    EXPECT_EQ(makingThePicture, 6);
    EXPECT_NE(elsewhere, drawnAsTheyAre);
    camera->GetTransform().SetPosition({0.5f, 0, -10});
    EXPECT_EQ(drawn(), std::pair(drawnAsTheyAre, 3));

    // Something opaque beyond them, which they cover: they are drawn as they are.
    Show(red, {0, 0, 80})->GetTransform().SetLocalScale(Vector3(3));
    const auto behind = drawn();
    EXPECT_EQ(behind.second, 6);
    EXPECT_NE(behind.first, drawnAsTheyAre);
    EXPECT_EQ(drawn(), behind);
}

TEST_F(GraphicsTest, ScreenPointsAgreeWithThePixelsInBothProjections) {
    camera->GetTransform().SetEulerAngles({5, 10, 0});
    const Vector3 place(3, 1, 2);
    Show(red, place)->GetTransform().SetLocalScale(Vector3(0.4f));
    for (const bool orthographic : {true, false}) {
        camera->orthographic = orthographic;
        const Vector3 point = Camera::Main()->WorldToScreenPoint(place);
        EXPECT_THAT(Graphics::ReadScreen().GetPixel(RoundToInt(point.x), RoundToInt(point.y)), IsRgb(1, 0, 0));
        EXPECT_THAT(camera->ScreenToWorldPoint(point), IsNear(place));
    }
}

}  // namespace
}  // namespace ringside
