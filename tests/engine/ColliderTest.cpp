/*
 * Checks that colliders follow the position, rotation and scale of their object, and that a
 * trigger tells a Lua script when another collider comes, stays and goes.
 */
#include "engine/scene/Collider.h"

#include "support/EngineTest.h"

namespace ringside {
namespace {

using ColliderTest = EngineTest;

TEST_F(ColliderTest, BoundsFollowTheTransform) {
    const auto object = Spawn(R"({
        "transform": {"localPosition": [10, 0, 0], "localRotation": [0, 0, 90], "localScale": [-2, 1, 1]},
        "components": [{"class": "BoxCollider", "center": [1, 0, 0], "size": [3, 1, 1]},
                       {"class": "CircleCollider2D", "radius": 1}]})");
    // The centre (1, 0, 0) scales to (-2, 0, 0), turns to (0, -2, 0) and moves to (10, -2, 0). The
    // negative scale still gives a positive size: 3 × 2 = 6, laid along y by the turn.
    const Bounds box = object->GetComponent<BoxCollider>()->GetBounds();
    EXPECT_THAT(box.center, IsNear(Vector3(10, -2, 0)));
    EXPECT_THAT(box.Size(), IsNear(Vector3(1, 6, 1)));
    // The scale doubles the radius to 2, so 1.9 is inside. The next point is about 2.69 away,
    // outside the circle though within the square around it.
    EXPECT_TRUE(object->GetComponent<CircleCollider2D>()->OverlapPoint({11.9f, 0}));
    EXPECT_FALSE(object->GetComponent<CircleCollider2D>()->OverlapPoint({11.9f, 1.9f}));
}

TEST_F(ColliderTest, TriggersReportEnterStayAndExit) {
    RunLua(R"(
        heard = ''
        gate, ball = SceneObject('Gate'), SceneObject('Ball')
        gate:AddComponent(BoxCollider).isTrigger = true
        ball:AddComponent(CircleCollider2D)
        local function hear(mark) return function() heard = heard .. mark end end
        XLuaScript.AddLuaScript(gate, { OnTriggerEnter = function(_, other) heard = heard .. other.name end,
                                        OnTriggerStay = hear('.'), OnTriggerExit = hear('!') }))");
    for (const char* move :
         {"ball.transform.position = Vector3(0.9, 0.9, 0)", "ball.transform.position = Vector3(0.9, 0, 5)",
          "ball:SetActive(false)", "ball:SetActive(true)", "DestroyImmediate(ball)"}) {
        RunLua(move);
        // Three frames of 1/30 s hold five physics steps of 0.02 s: one to enter and four to stay.
        Step(3);
    }
    // The first place misses the box at its corner. The second touches it, since the depth of 5
    // does not count for a 2D collider.
    EXPECT_EQ(RunLua("return heard"), Value("Ball....!Ball....!"));
}

}  // namespace
}  // namespace ringside
