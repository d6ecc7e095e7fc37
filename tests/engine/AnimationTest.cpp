#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Gradient.h"
#include "support/EngineTest.h"

namespace ringside {
namespace {

/// An animator "a" over a child "arm" at rest at x = 9, whose events are collected in the string `heard`.
class AnimationTest : public EngineTest {
protected:
    void SetUp() override {
        SetGlobal("figure", Spawn(R"({"components": [{"class": "Animator", "humanBones": {"LeftHand": "@Arm"},
          "controller": {"class": "AnimatorOverrideController", "controller": {"states": [
            {"name": "Walk", "clip": {"name": "walk", "loop": true,
              "tracks": [{"path": "Arm", "field": "localPosition", "times": [0, 1], "values": [0,0,0, 1,0,0]}],
              "events": [{"time": 1, "functionName": "OnAnimationEvent", "stringParameter": "c"},
                         {"time": 0, "functionName": "OnAnimationEvent", "stringParameter": "a"},
                         {"time": 0.5, "functionName": "OnAnimationEvent", "stringParameter": "b"}]}},
            {"name": "Reach", "clip": {"name": "reach", "length": 2,
              "tracks": [{"path": "Arm", "field": "localPosition", "times": [0], "values": [5,0,0]}],
              "events": [{"time": 2, "functionName": "OnAnimationEvent", "stringParameter": "z"}]}},
            {"name": "Rest"}]}}}],
          "children": [{"name": "Arm", "transform": {"localPosition": [9, 0, 0]}}]})"));
        RunLua(R"(
            a, arm, heard = figure:GetComponent(Animator), figure.transform:Find('Arm'), ''
            XLuaScript.AddLuaScript(figure, { OnAnimationEvent = function(_, e)
                heard, last = heard .. e.stringParameter, e
                if react then react(e) end
            end })
            function at(x) assert(math.abs(arm.localPosition.x - x) < 1e-4, arm.localPosition.x) end)");
    }
};

TEST_F(AnimationTest, EventsComeOnceEachTimeTheyArePassed) {
    const std::pair<const char*, const char*> cases[] = {
        {"a:Advance(0)", ""},
        {"for _ = 1, 60 do a:Advance(1 / 30) end", "abcabca"},
        {"a:Advance(2.6)", "abcabcab"},
        {"a:Play('Walk', 0.5) a:Advance(0.1)", "b"},
        {"a:Advance(0.6) a:Advance(-0.3) a:Advance(0.3)", "abb"},
        {"a:Play('Reach') a:Advance(5) a:Advance(5)", "z"},
        {"a:CrossFade('Reach', 1) a:Advance(0.9)", ""},
        {"a:Advance(0 / 0) a:Advance(0.1)", "a"},
        {"react = function() a:Play('Walk') a:Advance(1) end a:Advance(3)", "a"},
        {"react = function() DestroyImmediate(figure) end a:Advance(3)", "a"},
    };
    for (const auto& [script, expected] : cases) {
        const Value heard = RunLua(fmt::format("a:Play('Walk') heard, react = '' {} return heard", script));
        EXPECT_EQ(heard, Value(expected)) << script;
    }
}

TEST_F(AnimationTest, FramesAdvanceItAtItsSpeedAndSwitchingOffRestartsIt) {
    RunLua("a.speed = 0.5");
    Step(15);
    RunLua(R"(at(0.25)
        assert(last.stateHash == Animator.StringToHash('Base.Walk') and last.clipName == 'walk')
        assert(a:GetBoneTransform(HumanBone.LeftHand) == arm and a:GetBoneTransform(10) == nil)
        a:Advance(1e30)
        a:Play('Reach') figure:SetActive(false) figure:SetActive(true)
        assert(a:GetCurrentStateInfo().name == 'Walk'))");
    EXPECT_THAT([&] { RunLua("a:Play('Fly')"); }, FailsWith("has no state \"Fly\""));
}

TEST_F(AnimationTest, CrossFadesBlendAlsoWhenBrokenInto) {
    RunLua(R"(
        a:CrossFade('Reach', 1) a:Advance(0.5) at(2.75)
        assert(a:GetCurrentStateInfo().name == 'Walk' and a:GetNextStateInfo().normalizedTime == 0.25)
        a:CrossFade('Rest', 1) a:Advance(0) at(2.75)
        a:Advance(0.5) at(5.875)
        a:Advance(0.5) at(9) assert(not a:IsInTransition())
        arm.localPosition = Vector3(3, 0, 0) a:Advance(1) at(3))");
}

TEST_F(AnimationTest, AnOverrideTakesEffectInMidPlay) {
    RunLua(R"(
        a:Advance(0.25)
        a.controller:SetClip('walk', a.controller:GetClip('reach')) a:Advance(0) at(5)
        a.controller:SetClip('walk', nil) a:Advance(0) at(0.25))");
}

TEST_F(AnimationTest, TheClipPlayerDrivesDescribedFields) {
    SetGlobal("box", Spawn(R"({"components": [{"class": "BoxCollider"}, {"class": "ClipPlayer", "clip": {"tracks": [
        {"component": "BoxCollider", "field": "isTrigger", "interpolation": "Step", "times": [0, 0.9],
            "values": [0, 1]},
        {"component": "BoxCollider", "field": "size", "interpolation": "Cubic", "times": [0, 1],
         "values": [0,0,0, 0,0,0, 8,0,0,   0,0,0, 0,2,0, 0,0,0]}]}}]})"));
    Step(15);
    RunLua(
        "c = box:GetComponent(BoxCollider) assert(not c.isTrigger and (c.size - Vector3(1, 1, 0)).magnitude < 1e-4)");
    Step(16);
    RunLua("assert(c.isTrigger and c.size.y == 2 and not box:GetComponent(ClipPlayer).isPlaying)");
}

TEST_F(AnimationTest, FaultyTracksAreRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {R"("field": "parent", "times": [0], "values": [0])", "can be animated"},
        {R"("component": "Nothing")",
         "Template.json: components[0].clip: tracks[0].component: there is no component class \"Nothing\""},
        {R"("field": "localScale", "times": [0, 1], "values": [1, 1, 1])", "3 values for 2 times"},
        {R"("field": "localScale", "times": [1, 0], "values": [1,1,1, 1,1,1])", "in order"},
    };
    for (const auto& [track, message] : cases) {
        const std::string json =
            std::string(R"({"components": [{"class": "ClipPlayer", "clip": {"tracks": [{)") + track + "}]}}]}";
        EXPECT_THAT([&] { Template(json); }, FailsWith(message));
    }
}

TEST_F(AnimationTest, ATemplateThatNamesAClipOrAnObjectThatIsNotThereIsRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"class": "Animator", "controller": {"states": [{"name": "Walk", "clip": {"name": "walk", "tracks": [
            {"path": "Arm/Gone", "field": "localScale", "times": [0], "values": [1, 1, 1]}]}}]}})",
         "Template.json: components[0]: controller: the state \"Walk\" plays \"walk\", which animates \"Arm/Gone\""},
        {R"({"class": "ClipPlayer", "clip": {"name": "wave", "tracks": [
            {"path": "Gone", "field": "localScale", "times": [0], "values": [1, 1, 1]}]}})",
         "Template.json: components[0]: clip: \"wave\" animates \"Gone\""},
        {R"({"class": "Animator", "controller": {"class": "AnimatorOverrideController",
            "controller": {"states": [{"name": "Walk", "clip": {"name": "walk"}}]}, "overrides": {"jump": {}}}})",
         "Template.json: components[0].controller: overrides: the controller has no clip \"jump\""},
    };
    for (const auto& [component, message] : cases) {
        const std::string json = fmt::format(R"({{"components": [{}], "children": [{{"name": "Arm"}}]}})", component);
        EXPECT_THAT([&] { Template(json); }, FailsWith(message));
    }
}

TEST_F(AnimationTest, CurvesAndGradientsInterpolate) {
    RunLua(R"(
        local curve = AnimationCurve({ { time = 2, value = 4, outTangent = 0 }, { time = 0 },
            { time = 4, inTangent = 0 } })
        for time, value in pairs({ [-1] = 0, [0.5] = 1, [2.5] = 3.375, [9] = 0 }) do assert(curve:Evaluate(time)
            == value) end
        assert(AnimationCurve():Evaluate(1) == 0))");
    const Gradient fade{{{0, Color::White()}, {2, Color::Clear()}}};
    EXPECT_EQ(fade.Evaluate(0.5f).a, 0.75f);
    EXPECT_EQ(fade.Evaluate(3), Color::Clear());
}

}  // namespace
}  // namespace ringside
