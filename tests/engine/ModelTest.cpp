/*
 * Loads glTF models written by the tests themselves and checks what becomes of them. The first
 * group looks at the loaded parts: the mirrored space, the skinned pose, how long a model stays in
 * memory, the errors for corrupt files and the warnings for features that are left out. The second
 * group draws each model before a fixed camera and reads single pixels back, to check wrapping,
 * filtering, culling, lighting and the kinds of primitives. Files are written as resources first
 * and then loaded by name, where a name after # picks one part of the model.
 */
#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/device/Screen.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Instantiate.h"
#include "support/EngineTest.h"
#include "support/GltfBuilder.h"
#include "support/Pixels.h"
#include "support/RiggedModel.h"

namespace ringside {
namespace {

using ModelTest = EngineTest;

/// The corners of a square from -4 to 4 in x and y, as two triangles that glTF sees from the front, or from the back.
std::vector<float> Square(bool isFront = true) {
    std::vector<float> corners = {-4, -4, 0, 4, -4, 0, 4, 4, 0, -4, -4, 0, 4, 4, 0, -4, 4, 0};
    if (!isFront) {
        // Each triangle is nine floats. Swapping its second and third corners reverses its
        // winding, while the area it covers stays the same.
        for (size_t i = 0; i < corners.size(); i += 9)
            std::swap_ranges(&corners[i + 3], &corners[i + 6], &corners[i + 6]);
    }
    return corners;
}

TEST_F(ModelTest, ARiggedFigureLoadsMirroredIntoOurSpaceAndPlays) {
    WriteResource("Figure.gltf", RiggedModel());
    Restart();
    const Ref<SceneObject> figure = Instantiate(Assets::Load<SceneObject>("Figure"));
    EXPECT_THAT(figure->GetTransform().Find("Mark")->TransformPoint({1, 0, 0}), IsNear(Vector3(1, 2, -1)));

    // The clip has to be advanced before baking, since the mesh is baked in the pose of that
    // moment. The 0.7071 in the results is the sine and cosine of 45 degrees.
    figure->GetComponent<Animator>()->Advance(0.5f);
    const Ref<Mesh> baked = New<Mesh>();
    figure->GetComponentInChildren<SkinnedMeshRenderer>()->BakeMesh(*baked);
    EXPECT_THAT(baked->positions, testing::ElementsAre(IsNear(Vector3()), IsNear(Vector3(0.7071f, 2, -0.7071f)),
                                                       IsNear(Vector3(1, 0, 0))));
    EXPECT_THAT(baked->normals[0], IsNear(Vector3(0, -0.7071f, -0.7071f)));
}

TEST_F(ModelTest, AModelStaysLoadedWhileAnyPartIsUsed) {
    WriteResource("Figure.gltf", RiggedModel());
    Restart();
    Ref<AnimationClip> clip = Assets::Load<AnimationClip>("Figure#Wave");
    // Only the number is kept. The reference to the mesh ends with this statement, so from here on
    // the clip alone holds the model.
    const int meshId = Assets::Load<Mesh>("Figure#Skin")->GetInstanceId();
    Await(Assets::UnloadUnused());
    // The same id means that the mesh was not loaded anew: using one part keeps its siblings too.
    EXPECT_EQ(Assets::Load<Mesh>("Figure#Skin")->GetInstanceId(), meshId);
    clip = nullptr;
    Await(Assets::UnloadUnused());
    // With the clip released nothing holds the model, so this load makes a new mesh with a new id.
    EXPECT_NE(Assets::Load<Mesh>("Figure#Skin")->GetInstanceId(), meshId);
}

TEST_F(ModelTest, ACorruptModelIsRefusedWithItsFault) {
    // Each row holds a piece of the sound model, what replaces it, and a part of the expected
    // message. The pieces must match the text of RiggedModel() exactly, or nothing is broken. A
    // count of 30 asks for 30 × 12 = 360 bytes, more than the buffer has; a count of two billion
    // asks for 24 billion, more than 32 bits can hold. Output 0 names the three positions, hence 9
    // values for 2 times.
    const std::tuple<const char*, const char*, const char*> faults[] = {
        {R"("POSITION": 0)", R"("POSITION": 9)", "only 6 accessors"},
        {R"("VEC3", "count": 3)", R"("VEC3", "count": 30)", "beyond its buffer view"},
        {R"("VEC3", "count": 3)", R"("VEC3", "count": 2000000000)", "too long"},
        {R"("byteLength": 124)", R"("byteLength": 125)", "beyond its buffer"},
        {R"("joints": [0, 1])", R"("joints": [0])", "joint index is out of range"},
        {R"("WEIGHTS_0": 2})", R"("WEIGHTS_0": 5})", "one for each vertex"},
        {R"({"name": "Tip"})", R"({"name": "Tip", "children": [1]})", "in the scene twice"},
        {R"("input": 3, "output": 4)", R"("input": 3, "output": 0)", "9 values for 2 times"},
        {R"({"asset")", "glTF____________JSON", "cut short"},
    };
    for (const auto& [sound, broken, message] : faults) {
        // Decoded directly from memory, so that the exception itself can be checked.
        const AssetFile file{nullptr, "Figure.gltf", Text::Replace(RiggedModel(), sound, broken)};
        EXPECT_THAT([&] { Service<Assets>().Decode(file); }, FailsWith(message)) << broken;
    }
}

TEST_F(ModelTest, EachPartThatAModelGoesWithoutIsNamedInAWarning) {
    GltfBuilder gltf;
    // Six corners need six pairs of texture coordinates, hence 12 zeros.
    const int positions = gltf.Add(Square(), 3), uv = gltf.Add(std::vector<float>(12), 2);
    const int times = gltf.Add({0, 1.5f}, 1), weights = gltf.Add({0, 1}, 1);
    WriteResource("Model.gltf",
                  gltf.Write(fmt::format(R"(
        "extensionsUsed": ["KHR_mesh_quantization", "KHR_texture_transform"],
        "scenes": [{{"nodes": [0]}}, {{"nodes": [1]}}],
        "nodes": [{{"mesh": 0, "camera": 0}}, {{"name": "Aside"}}],
        "cameras": [{{"type": "perspective", "perspective": {{"yfov": 1, "znear": 0.1}}}}],
        "meshes": [{{"name": "Face", "primitives": [{{"attributes": {{"POSITION": {}, "TEXCOORD_1": {}}},
                     "targets": [{{"POSITION": {}}}], "material": 0}}]}}],
        "materials": [{{"normalTexture": {{"index": 0}}, "alphaMode": "BLEND", "emissiveFactor": [1, 0, 0],
                        "pbrMetallicRoughness": {{"baseColorTexture": {{"index": 0, "texCoord": 1}}}}}}],
        "textures": [{{"source": 0, "sampler": 0}}], "samplers": [{{"magFilter": 9728, "minFilter": 9729}}],
        "images": [{{"uri": "data:image/png;base64,{}"}}],
        "animations": [{{"name": "Smile", "samplers": [{{"input": {}, "output": {}}}],
                         "channels": [{{"sampler": 0, "target": {{"node": 0, "path": "weights"}}}}]}}])",
                                         positions, uv, positions, Digest::ToBase64(SolidPng(1, 1, Color::White())),
                                         times, weights)));
    Restart();

    // A clip of weights alone still lasts as long as its keys.
    EXPECT_FLOAT_EQ(Assets::Load<AnimationClip>("Model#Smile")->length, 1.5f);
    // The place in the file, written as a JSON path, and the start of what is said about it. The
    // node "Aside" is reported because it belongs to the second scene only, and the sampler
    // because its two filters differ.
    const std::pair<const char*, const char*> omissions[] = {
        {"extensionsUsed[1]", "the extension KHR_texture_transform"},
        {"scenes", "only one scene"},
        {"nodes[0].camera", "cameras"},
        {"nodes[1]", "this node is in no scene"},
        {"meshes[0].primitives[0].targets", "the morph targets of the mesh \"Face\""},
        {"meshes[0].primitives[0].attributes.TEXCOORD_1", "the attribute TEXCOORD_1"},
        {"materials[0].normalTexture", "this texture"},
        {"materials[0].alphaMode", "this is drawn opaque"},
        {"materials[0].emissiveFactor", "emission"},
        {"materials[0].pbrMetallicRoughness.baseColorTexture.texCoord", "only the first texture coordinates"},
        {"samplers[0]", "its filters are drawn as Point"},
        {"animations[0].channels[0].target.path", "morph weights"},
    };
    for (const auto& [path, text] : omissions)
        EXPECT_TRUE(Logged(fmt::format("Model.gltf: {}: {}", path, text))) << path;
    // The file names this extension as well, but it must not be reported as left out.
    EXPECT_EQ(CountLogged("KHR_mesh_quantization"), 0);
}

/// Every model is seen from the front. The screen is 100 by 100 pixels and shows x and y from -5 to 5 on blue.
class ModelPictureTest : public EngineTest {
protected:
    void SetUp() override {
        Screen::Resize(100, 100);
        // The camera stands at z = -10 and looks along positive z, at models that lie at z = 0.
        Spawn(R"({"transform": {"localPosition": [0, 0, -10]}, "components": [
            {"class": "Camera", "isMain": true, "orthographic": true, "backgroundColor": "#0000ff"}]})");
    }

    /// Each model has a file of its own, and the last one alone is shown.
    void Show(const std::string& gltf) {
        // The old model has to go at once: a plain Destroy would wait for the end of a frame, and
        // the old model could still cover the new one.
        if (_shown) DestroyImmediate(_shown);
        const std::string name = fmt::format("Model{}", ++_count);
        WriteResource(name + ".gltf", gltf);
        _shown = Instantiate(Assets::Load<SceneObject>(name));
    }

    /// Of the pixel in which the point lies.
    static Color At(float x, float y) {
        // Ten pixels to a unit, with the origin in the middle and y upwards: (-2, 2) is pixel (30,
        // 70). Both coordinates must stay below 5, since 5 would give pixel 100, one past the
        // last.
        return Graphics::ReadScreen().GetPixel(FloorToInt(50 + x * 10), FloorToInt(50 + y * 10));
    }

private:
    Ref<SceneObject> _shown;
    int _count = 0;
};

TEST_F(ModelPictureTest, EachTextureWrapsAndFiltersAsItsSamplerSays) {
    // Red is the column of the picture that is sampled, and green the row from the top.
    Image picture(2, 2);
    // Rows of an image count from the bottom, so row y from the top is written at 1 - y. Each of
    // the four pixels gets a colour of its own, which tells which one was sampled.
    for (int x = 0; x < 2; ++x) {
        for (int y = 0; y < 2; ++y)
            std::copy_n(std::array<uint8_t, 4>{uint8_t(x * 255), uint8_t(y * 255), 0, 255}.data(), 4,
                        picture.At(x, 1 - y));
    }
    // Texture coordinates run from -1 to 2 across the square, down from its top.
    std::vector<float> uv;
    const std::vector<float> corners = Square();
    // The square is 8 wide, so 3 / 8 spreads three repeats over it. At x = -2 this gives u = 2 × 3
    // / 8 - 1 = -0.25.
    for (size_t i = 0; i < corners.size(); i += 3)
        uv.insert(uv.end(), {(corners[i] + 4) * 3 / 8 - 1, (4 - corners[i + 1]) * 3 / 8 - 1});
    // An empty sampler leaves the texture without a reference to one, and the list of samplers
    // empty.
    const auto model = [&](std::string_view sampler) {
        GltfBuilder gltf;
        const int positions = gltf.Add(corners, 3), coordinates = gltf.Add(uv, 2);
        return gltf.Write(fmt::format(R"("nodes": [{{"mesh": 0}}],
            "meshes": [{{"primitives": [{{"attributes": {{"POSITION": {}, "TEXCOORD_0": {}}}, "material": 0}}]}}],
            "materials": [{{"pbrMetallicRoughness": {{"baseColorTexture": {{"index": 0}}}}}}],
            "textures": [{{"source": 0{}}}], "samplers": [{}],
            "images": [{{"uri": "data:image/png;base64,{}"}}])",
                                      positions, coordinates, sampler.empty() ? "" : R"(, "sampler": 0)", sampler,
                                      Digest::ToBase64(picture.ToPng())));
    };

    // The points lie where u and v are -0.25 and 1.75.
    const std::tuple<const char*, Vector3, Vector3> cases[] = {
        {R"({"magFilter": 9728})", {1, 1, 0}, {1, 1, 0}},
        {R"({"magFilter": 9728, "wrapS": 33071, "wrapT": 33648})", {0, 0, 0}, {1, 0, 0}},
        {R"({"magFilter": 9728, "wrapS": 33648, "wrapT": 10497})", {0, 1, 0}, {0, 1, 0}},
        {R"({"magFilter": 9728, "wrapS": 10497, "wrapT": 33071})", {1, 0, 0}, {1, 1, 0}},
    };
    // Repeating takes both -0.25 and 1.75 to 0.75, the second column or row. Mirroring takes both
    // to 0.25, the first. Clamping takes them to 0 and 1, so it alone tells the two points apart.
    // The cases mix the modes, so that u and v cannot be mistaken for each other.
    for (const auto& [sampler, low, high] : cases) {
        Show(model(sampler));
        EXPECT_THAT(At(-2, 2), IsRgb(low.r, low.g, low.b)) << sampler;
        EXPECT_THAT(At(3.33f, -3.33f), IsRgb(high.r, high.g, high.b)) << sampler;
    }
    // Without a sampler it is smooth, so where two columns meet it blends them.
    Show(model(""));
    // At x = 0, u is 0.5, the border between the black and the red column. Point filtering would
    // give 0 or 1 here.
    EXPECT_NEAR(At(0, 2).r, 0.5f, 0.1f);
}

TEST_F(ModelPictureTest, OnlyADoubleSidedMaterialShowsItsBackAlsoWhenMirrored) {
    for (const bool isDoubleSided : {false, true}) {
        for (const bool isFront : {false, true}) {
            for (const bool isMirrored : {false, true}) {
                GltfBuilder gltf;
                const int positions = gltf.Add(Square(isFront), 3);
                // A scale of -1 in x reverses the winding on the screen, but the square is
                // symmetric and still covers the middle.
                Show(gltf.Write(fmt::format(R"("nodes": [{{"mesh": 0, "scale": [{}, 1, 1]}}],
                    "meshes": [{{"primitives": [{{"attributes": {{"POSITION": {}}}, "material": 0}}]}}],
                    "materials": [{{"doubleSided": {}, "pbrMetallicRoughness": {{"baseColorFactor": [1, 0, 0, 1]}}}}])",
                                            isMirrored ? -1 : 1, positions, isDoubleSided)));
                // Mirroring is left out on purpose: it must not change which side counts as the
                // front. A hidden face leaves the blue background.
                const bool shows = isFront || isDoubleSided;
                EXPECT_THAT(At(0, 0), shows ? IsRgb(1, 0, 0) : IsRgb(0, 0, 1))
                    << isDoubleSided << isFront << isMirrored;
            }
        }
    }
}

TEST_F(ModelPictureTest, TheBackOfADoubleSidedMaterialIsLitWithItsNormalTurned) {
    // From the camera's side, with no ambient light: a face is red where its normal meets the light, else black.
    Spawn(R"({"components": [{"class": "Light", "ambient": [0, 0, 0]}]})");
    for (const bool isFront : {false, true}) {
        for (const bool isMirrored : {false, true}) {
            GltfBuilder gltf;
            const int positions = gltf.Add(Square(isFront), 3);
            std::vector<float> normals;
            // The normal agrees with the winding, so that of a back face points away from the
            // camera and the light.
            for (int corner = 0; corner < 6; ++corner) normals.insert(normals.end(), {0, 0, isFront ? 1.f : -1.f});
            const int facing = gltf.Add(normals, 3);
            Show(gltf.Write(fmt::format(R"("nodes": [{{"mesh": 0, "scale": [{}, 1, 1]}}],
                "meshes": [{{"primitives": [{{"attributes": {{"POSITION": {}, "NORMAL": {}}}, "material": 0}}]}}],
                "materials": [{{"doubleSided": true, "pbrMetallicRoughness": {{"baseColorFactor": [1, 0, 0, 1]}}}}])",
                                        isMirrored ? -1 : 1, positions, facing)));
            // For a back face this holds only if its normal is turned towards the viewer;
            // otherwise the light would miss it and it would be black. Mirroring in x leaves a
            // normal along z as it is.
            EXPECT_THAT(At(0, 0), IsRgb(1, 0, 0)) << isFront << isMirrored;
        }
    }
}

TEST_F(ModelPictureTest, PointsLinesLoopsAndStripsAreDrawn) {
    // On the centres of pixels: a point in the middle, and around it squares of a loop, a strip and separate lines.
    GltfBuilder gltf;
    // The corners run from the top left clockwise. The order matters, since it decides which sides
    // a strip or separate lines leave out. A half of 3.95 puts a side at pixel 50 + 39.5 = 89.5,
    // the centre of pixel 89, so rounding cannot move it to a neighbour.
    const auto square = [&](float half) {
        return gltf.Add({-half, half, 0, half, half, 0, half, -half, 0, -half, -half, 0}, 3);
    };
    const int point = gltf.Add({0.05f, 0.05f, 0}, 3);
    const int loop = square(3.95f), strip = square(2.95f), lines = square(1.95f);
    Show(gltf.Write(fmt::format(R"("nodes": [{{"mesh": 0}}], "meshes": [{{"primitives": [
        {{"attributes": {{"POSITION": {}}}, "mode": 0}}, {{"attributes": {{"POSITION": {}}}, "mode": 2}},
        {{"attributes": {{"POSITION": {}}}, "mode": 3}}, {{"attributes": {{"POSITION": {}}}, "mode": 1}}]}}])",
                                point, loop, strip, lines)));

    // The loop closes itself. The strip lacks the way back from the last corner to the first, its
    // left side. Separate lines take the corners in pairs, which gives only the top and the
    // bottom.
    const std::tuple<float, bool, bool, bool, bool> squares[] = {
        // Half the side, and whether the top, right, bottom and left show.
        {3.95f, true, true, true, true},
        {2.95f, true, true, true, false},
        {1.95f, true, false, true, false},
    };
    for (const auto& [half, top, right, bottom, left] : squares) {
        // Without a material the primitives are white, before the blue of the camera.
        const auto shown = [](bool side) { return side ? IsRgb(1, 1, 1) : IsRgb(0, 0, 1); };
        EXPECT_THAT(At(0.05f, half), shown(top)) << half;
        EXPECT_THAT(At(half, 0.05f), shown(right)) << half;
        EXPECT_THAT(At(0.05f, -half), shown(bottom)) << half;
        EXPECT_THAT(At(-half, 0.05f), shown(left)) << half;
    }
    EXPECT_THAT(At(0.05f, 0.05f), IsRgb(1, 1, 1));
    // Three pixels to the right of the point the background shows again, so the point is small.
    EXPECT_THAT(At(0.35f, 0.05f), IsRgb(0, 0, 1));
}

}  // namespace
}  // namespace ringside
