/*
 * Checks what surrounds the fighters: the camera rig, the components that move objects and the
 * picture of a health bar. A test spawns its objects, steps a number of frames and compares where
 * things are with fixed figures. These figures rest on frames of 1/30 second, so a frame count and
 * the position expected after it have to change together.
 */
#include "engine/render/Mesh.h"
#include "engine/ui/UiImage.h"
#include "support/Arena.h"
#include "support/EngineTest.h"

namespace ringside {
namespace {

class StageTest : public EngineTest {
protected:
    void SetUp() override {
        StageArena(*this);
        // XCameraFight sits beside the main camera and is pointed at the child Rig, which carries
        // the virtual camera and its parts. The follow offset of (1, 2, -10) is what the figures
        // in the camera tests start from.
        Spawn(
            R"({"components": [{"class": "Camera", "isMain": true}, {"class": "XCameraFight",
                "virtualCamera": "@Rig", "confiner": "@Rig"}],
          "children": [{"name": "Rig", "components": [{"class": "VirtualCamera"},
            {"class": "CameraBody", "followOffset": [1, 2, -10]},
            {"class": "CameraConfiner"}, {"class": "ImpulseSource"}]}]})");
        RunLua(R"(
            rig = XCameraFight.GetSingleton()
            function near(v, x, y, z) assert((v - Vector3(x, y, z)).magnitude < 1e-3, tostring(v)) end)");
    }
};

TEST_F(StageTest, TheCameraFollowsLeansStaysInBoundsAndShakes) {
    // The hero's x of -1 and the offset of 1 would put the camera at x 0; the 0.62 expected below
    // is the lean on top of that.
    RunLua("hero = fighter(-1, 0) rig.Follow, rig.fieldOfView = hero.gameObject, 33");
    Step(10);
    RunLua(R"(
        near(Camera.main.transform.position, 0.62, 2, -10)
        assert(Camera.main.fieldOfView == 33)
        local bounds = SceneObject('Bounds'):AddComponent(BoxCollider)
        bounds.size, hero.transform.position = Vector3(8, 100, 100), Vector3(50, 0, 0)
        rig.Bounds = bounds
        assert(rig.Left == -4 and rig.Right == 4)
        rig:PlayImpulse(2))");
    // One frame after the impulse the camera must be off its height of 2. Ten frames later the
    // shake has died down, and the camera rests at x 4, the right bound (half of the width of 8),
    // although the hero stands at 50.
    Step();
    RunLua("assert(math.abs(Camera.main.transform.position.y - 2) > 0.05)");
    Step(10);
    RunLua("near(Camera.main.transform.position, 4, 2, -10)");
}

TEST_F(StageTest, ANewerMoveTakesOverFromWhereTheLastStopped) {
    // Half of the second is 15 frames, so y has come from 2 to 3 on its way to 4. The second move
    // starts there: z gets from -10 to -15, and y stays at 3, where an old move still running
    // would raise it.
    RunLua("rig:MoveTo(Vector3(1, 4, -10), 1)");
    Step(15);
    RunLua("near(rig.bodyOffset, 1, 3, -10) rig:MoveTo(Vector3(1, 3, -20), 1)");
    Step(15);
    // The camera body is destroyed in the middle of a move, so the next frame and both getters
    // have to manage without it.
    RunLua("near(rig.bodyOffset, 1, 3, -15) DestroyImmediate(rig.virtualCamera:GetComponent(CameraBody))");
    Step();
    RunLua("near(rig.bodyOffset, 1, 1, 1) near(rig:GeTransposerFollowOffset(), 0, 0, 0)");
}

TEST_F(StageTest, MoversEndWhereTheirSettingsSay) {
    // The mover starts at x 1. XRotate covers 90 degrees either way: 90 a second for 30 frames, or
    // 2700 a second for one frame, about another axis. XTransformer climbs 3 * 10 / 30 = 1, and
    // its own turn of 30 degrees in that time does not bend the path.
    const std::tuple<const char*, int, Vector3> cases[] = {
        {R"("XTargetFollow", "target": "@", "offset": [6, 0, 0])", 2, {1 + 12.5f / 30, 0, 0}},
        {R"("XTargetFollow", "target": "@", "offset": [1.9, 0, 0])", 9, {1, 0, 0}},
        {R"("XRotate", "Target": "@", "RotationFactor": 90)", 30, {0, 0, -1}},
        {R"("XRotate", "Target": "@", "RotationFactor": 2700, "x": true)", 1, {0, 1, 0}},
        {R"("XTransformer", "moveSpeed": [0, 3, 0], "rotateSpeed": [0, 0, 90])", 10, {1, 1, 0}},
    };
    for (const auto& [mover, frames, expected] : cases) {
        const Ref<SceneObject> root = Spawn(fmt::format(
            R"({{"children": [{{"name": "Mover", "transform": {{"localPosition": [1, 0, 0]}},
                "components": [{{"class": {}}}]}}]}})",
            mover));
        Step(frames);
        EXPECT_THAT(root->GetTransform().Find("Mover")->GetPosition(), IsNear(expected)) << mover;
    }
}

TEST_F(StageTest, ATransformerAppearsLateAndRemovesItself) {
    // After 10 frames (0.33 s) the delay of 0.5 s still hides the object, and after 20 (0.67 s) it
    // shows. It is gone after 32 (1.07 s), so the life of 1 s counts from the start and not from
    // the appearance.
    const Ref<SceneObject> object = Spawn(R"({"components": [{"class": "XTransformer", "delay": 0.5, "life": 1}]})");
    Step(10);
    EXPECT_FALSE(object->IsActiveSelf());
    Step(10);
    EXPECT_TRUE(object->IsActiveSelf());
    Step(12);
    EXPECT_FALSE(object);
}

TEST_F(StageTest, AHealthBarsPictureIsCutAtItsValue) {
    const Ref<SceneObject> bar = Spawn(R"({"transform": {"class": "UiRect", "sizeDelta": [200, 20]},
        "components": [{"class": "Slider", "fillRect": "@Area/Fill"}],
            "children": [{"name": "Area", "transform": {"class": "UiRect"},
          "children": [{"name": "Fill", "transform": {"class": "UiRect"},
            "components": [{"class": "XBloodImage"}]}]}]})");
    SetGlobal("bar", bar);
    RunLua("bar:GetComponent(Slider).value = 0.25");
    // At a quarter, the picture has to be cut and not squeezed: the upper right corner of the fill
    // reads the texture at u 0.25 instead of 1.
    EXPECT_THAT(bar->GetComponentInChildren<UiRawImage>()->GetMesh().uv, testing::Contains(Vector2(0.25f, 1)));
}

}  // namespace
}  // namespace ringside
