/*
 * Plays whole fights of the sample's Lua code out of the built package and judges them through Lua
 * globals. The set-up defines a Lua function `start`, whose callbacks leave what happened in
 * `health` and `result`; the tests then step the engine until a condition on these globals or on
 * the fight holds. Inputs are keyed by the step of the fight and not by the frame, so that a
 * script of inputs lands on the same steps at another frame rate.
 */
#include "resources/XBytecodeFilePicker.h"
#include "resources/XRes.h"
#include "support/EngineTest.h"

namespace ringside {
namespace {

/// The sample's fight without the rest of the game.
class SampleFightTest : public EngineTest {
protected:
    void SetUp() override {
        Restart("", Built("package"));
        Await(XRes::Initialize());
        XBytecodeFilePicker::InitPicker();
        // `require` inside `start` depends on this loader, which serves Lua modules from the
        // bytecode assets named for x64.
        Lua().SetLoader([](const std::string& module) {
            return XBytecodeFilePicker::LoadBytecodeAsset(XBytecodeFilePicker::AssetNameOf("x64", module))->bytes();
        });
        // Both globals are cleared first, because PlayToTheEnd takes a `result` that is not nil
        // for the end of the present fight. `fight` is global too, so that onFinished and later
        // chunks can reach it.
        RunLua(R"(function start(stage, inputs)
            result, health = nil
            fight = require('fight/Fight').Start{ stage = stage, equipment = { weapon = 1, armor = 4 },
                onStep = function(step) if inputs[step] then inputs[step]() end end,
                onHealth = function(fraction) health = fraction end,
                onFinished = function(won) result = { won = won, seconds = fight.time, hash = fight.hash } end }
        end)");
    }

    // A failed ASSERT returns from this method alone; the calling test goes on with its next line.
    void PlayToTheEnd() {
        ASSERT_TRUE(StepUntil([&] { return RunLua("return result ~= nil") == Value(true); }, 4000));
    }
};

// With the JIT off, every member of the fight's objects is looked up in C rather than in Lua.
TEST_F(SampleFightTest, ARecordedFightReplaysToTheSameHashAtAnyFrameRate) {
    const std::pair<int, const char*> runs[] = {{30, "jit.on()"}, {47, "jit.on()"}, {30, "jit.off()"}};
    for (const auto& [frameRate, jit] : runs) {
        Clock::SetTargetFrameRate(frameRate);
        RunLua(jit);
        RunLua(R"(start(1, {
            [10] = function() fight:Jump() end,
            [90] = function() fight:Steer(-0.7) end,
            [110] = function() fight:Steer(1) fight:UseSkill(3) end,
            [170] = function() fight:Steer(0) fight:SetEquipment({ weapon = 2, armor = 5 }) end,
        }))");
        PlayToTheEnd();
        EXPECT_EQ(RunLua("fight:Stop() return tostring(result.hash)"), Value("1241307859")) << frameRate << jit;
    }
}

// With swipes, a jump is asked for two steps after the skill began, while the hero is not free. It
// has to lift him no sooner than the step that frees him and at most two steps later. Without
// swipes he must stay on the ground, which proves that the lift came from the request.
TEST_F(SampleFightTest, AJumpAskedForDuringAnAttackComesAtItsEnd) {
    for (const bool swipes : {true, false}) {
        RunLua(fmt::format(R"(
            freedAt, liftedAt = nil, nil
            local inputs = {{
                [20] = function() assert(fight:UseSkill(3)) end,
                [22] = function() assert(not fight.hero:IsFree()) if {} then fight:Jump() end end,
            }}
            for step = 23, 120 do
                inputs[step] = function()
                    local hero = fight.hero
                    freedAt = freedAt or hero:IsFree() and step or nil
                    liftedAt = liftedAt or not hero.isOnGround and step or nil
                end
            end
            start(1, inputs))",
                           swipes));
        // The last probe sits on step 120, so a higher count means that the probes are done.
        ASSERT_TRUE(StepUntil([&] { return RunLua("return fight.step > 120") == Value(true); }, 4000));
        EXPECT_EQ(RunLua("return freedAt ~= nil"), Value(true));
        if (swipes) {
            EXPECT_EQ(RunLua("return liftedAt ~= nil and liftedAt >= freedAt and liftedAt <= freedAt + 2"), Value(true))
                << std::get<std::string>(RunLua("return tostring(freedAt) .. ' ' .. tostring(liftedAt)"));
        } else {
            // An empty Value is Lua's nil: no probe saw the hero off the ground.
            EXPECT_EQ(RunLua("return liftedAt"), Value());
        }
        RunLua("fight:Stop()");
    }
}

TEST_F(SampleFightTest, TheHeroWinsTheFirstStageByHimselfAndLosesALateOne) {
    RunLua("start(1, {})");
    PlayToTheEnd();
    // `health` below 1 shows that the hero was hit on the way to his win. As `start` clears both
    // globals, the second half cannot pass on the first fight's result.
    RunLua("assert(result.won and result.seconds < 25 and health < 1) fight:Stop() start(40, {})");
    PlayToTheEnd();
    RunLua("assert(not result.won and health == 0)");
}

// A stopped fight has to put up with further calls, a second Stop included, and 40 frames later
// nothing of it may be left in the scene. Frame 300 must still lie before the fight's end, or
// `result` would be set.
TEST_F(SampleFightTest, AFightCanBeStoppedAtAnyMoment) {
    for (const int frames : {0, 5, 60, 130, 300}) {
        RunLua("start(1, {})");
        Step(frames);
        RunLua("fight:Stop() fight:Stop() fight:Jump() fight:Steer(1) fight:UseSkill(1) fight:SetEquipment({})");
        Step(40);
        RunLua(
            "assert(not result and not Camera.main and not SceneObject.Find('Chunk') and not "
            "SceneObject.Find('Fighter'))");
    }
}

}  // namespace
}  // namespace ringside
