/*
 * Checks what a fighter's components work out for themselves: attach points, replaced animation
 * clips, box coordinates and the check points read from animation events. The tests share no setup
 * beyond the engine's. Two spawn a small rig from JSON and hand it to Lua as object, one stages
 * the arena for its fighters, and the last needs no scene object at all.
 */
#include "support/Arena.h"
#include "support/EngineTest.h"

namespace ringside {
namespace {

using FighterTest = EngineTest;

TEST_F(FighterTest, AttachPointsComeFromTheRigAndFromNames) {
    // Before GenerateBoneNogPoint a lookup gives the root, and afterwards points that were not
    // found still do. Two children have names that differ only in case, and the deeper one is
    // expected for DummySword. The middle point is halfway between the root at 0 and the skull at
    // 2.
    SetGlobal("object", Spawn(R"({"components": [{"class": "XBoxComponent"}, {"class": "Animator",
        "humanBones": {"Head": "@Shape/Skull", "LeftEye": "@Shape/Skull",
            "LeftFoot": "@Shape", "RightFoot": "@Shape"}}],
      "children": [{"name": "Shape", "children": [{"name": "DummySword"},
        {"name": "Skull", "transform": {"localPosition": [0, 2, 0]}, "children": [{"name": "dummysword"}]}]}]})"));
    RunLua(R"(
        local actor, root = object:GetComponent(XActorComponent), object.transform
        assert(actor:GetBoneNogPoint(XBoneNogType.Head) == root)
        actor:GenerateBoneNogPoint()
        for kind, path in pairs({ Head = 'Shape/Skull', Center = 'Shape', DummySword = 'Shape/Skull/dummysword',
                                  LEye = '', Shape = '', RHand = '' }) do
            assert(actor:GetBoneNogPoint(XBoneNogType[kind]) == root:Find(path), kind)
        end
        assert(actor:GetMiddlePoint() == Vector3(0, 1, 0)))");
}

TEST_F(FighterTest, RevertingRestoresTheClipFromBeforeTheFirstReplacement) {
    // The clips last 1, 2 and 3 seconds, so a length tells which one is playing.
    SetGlobal("object", Spawn(R"({"components": [{"class": "XBoxComponent"}, {"class": "Animator", "controller":
        {"class": "AnimatorOverrideController", "controller": {"states": [
          {"name": "A", "clip": {"name": "a", "length": 1}}, {"name": "B", "clip": {"name": "b", "length": 2}},
          {"name": "C", "clip": {"name": "c", "length": 3}}]}}}]})"));
    // A replacement may be given by name or as a clip, and nil leaves the current one, so the
    // length stays 3. Reverting gives 1, not 2: it goes back past both replacements. The state
    // read right after CrossFade is already the one being faded to.
    RunLua(R"(
        local actor, animator = object:GetComponent(XActorComponent), object:GetComponent(Animator)
        actor:SetAnimatorOverrideAnimation('a', 'b')
        actor:SetAnimatorOverrideAnimation('a', animator.controller:GetClip('c'))
        actor:SetAnimatorOverrideAnimation('a', nil)
        assert(actor:GetCurrentAnimatorState().length == 3)
        actor:RevertOverrideAnimation('a')
        assert(actor:GetCurrentAnimatorState().length == 1)
        animator:CrossFade('B', 1)
        assert(actor:GetCurrentAnimatorState().name == 'B'))");
}

TEST_F(FighterTest, BoxesAreMirroredAndRoundedHalfToEven) {
    StageArena(*this);
    // Positions become whole hundredths before the box is laid out 25 to each side. 0.125 is 12.5,
    // which rounds to the even 12, and 12 - 25 = -13; 0.375 is 37.5, which rounds to 38 and gives
    // 13; -0.125 gives -12 - 25 = -37. The negative id makes a fighter that faces left.
    RunLua(R"(
        for x, expected in pairs({ [0.125] = -13, [0.375] = 13, [-0.125] = -37 }) do
            assert(fighter(1, x):GetReceiveDamageBoxesRect()[1].MinX == expected, x)
        end
        left = fighter(-2, 10)
        left:AnimationAttackWarning(event(Reach))

        local box = left.gameObject:AddComponent(BoxCollider)
        assert(left:IsColliderHitDamageBoxes(Vector3(9.27, 0, 0), box)
            and not left:IsColliderHitDamageBoxes(Vector3(9.26, 0, 0), box))
        local rect = left:GetBoundingRect(left.transform, box)
        assert(math.abs(rect.x + 49.99) < 1e-4 and rect.y == 0 and rect.height == 200))");
    const auto left = Cast<XBoxComponent>(std::get<Ref<Object>>(RunLua("return left")));
    // Mirrored about 1000, a reach from 20 to 100 ahead covers 900 to 980, hence a left edge of
    // 900 and a width of 80.
    EXPECT_EQ(left->GetAttackWarningBoxRect(), (XBoxRect{900, 0, 80, 100}));
}

TEST_F(FighterTest, AnEventCompletesItsCheckPoint) {
    // Without an objectParameter there is no check point. The name is cut at the '#', and 3.25 is
    // split into hit 3 and a rate of 25 hundredths. When the total is 1 the rate is 0 whatever the
    // fraction. ToMoveCurve gives nil for an event that carries another kind of object.
    RunLua(R"(
        local e = AnimationEvent()
        assert(XUtility.ToHeroAttackCheckPoint(e) == nil)
        e.objectParameter, e.stringParameter, e.floatParameter, e.intParameter = XBoxAttackCheckPointObject(),
            'slash#2', 3.25, 4
        local point = XUtility.ToHeroAttackCheckPoint(e)
        assert(point.attackName == 'slash' and point.dmgCurrent == 3 and point.dmgTotal == 4 and point.dmgRate == 25)
        e.intParameter = 1
        assert(XUtility.ToHeroAttackCheckPoint(e).dmgRate == 0 and XUtility.ToMoveCurve(e) == nil))");
}

}  // namespace
}  // namespace ringside
