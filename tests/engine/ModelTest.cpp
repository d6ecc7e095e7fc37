#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Instantiate.h"
#include "support/EngineTest.h"
#include "support/RiggedModel.h"

namespace ringside {
namespace {

using ModelTest = EngineTest;

TEST_F(ModelTest, ARiggedFigureLoadsMirroredIntoOurSpaceAndPlays) {
    WriteResource("Figure.gltf", RiggedModel());
    Restart();
    const Ref<SceneObject> figure = Instantiate(Assets::Load<SceneObject>("Figure"));
    EXPECT_THAT(figure->GetTransform().Find("Mark")->TransformPoint({1, 0, 0}), IsNear(Vector3(1, 2, -1)));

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
    const int meshId = Assets::Load<Mesh>("Figure#Skin")->GetInstanceId();
    Await(Assets::UnloadUnused());
    EXPECT_EQ(Assets::Load<Mesh>("Figure#Skin")->GetInstanceId(), meshId);
    clip = nullptr;
    Await(Assets::UnloadUnused());
    EXPECT_NE(Assets::Load<Mesh>("Figure#Skin")->GetInstanceId(), meshId);
}

TEST_F(ModelTest, ACorruptModelIsRefusedWithItsFault) {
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
        const AssetFile file{nullptr, "Figure.gltf", Text::Replace(RiggedModel(), sound, broken)};
        EXPECT_THAT([&] { Service<Assets>().Decode(file); }, FailsWith(message)) << broken;
    }
}

}  // namespace
}  // namespace ringside
