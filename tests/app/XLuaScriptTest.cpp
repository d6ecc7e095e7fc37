/*
 * Checks how a component carries engine events into a Lua table. Scripted builds an object whose
 * table notes the name of each call it receives, and Calls returns those names in order and
 * empties the list, so each expectation covers only what happened since the last one. The tests
 * follow a script through its life, its release, its routines and errors, animation events, and
 * calls from C++ by name.
 */
#include "app/lua/XLuaScript.h"

#include "combat/config/XBodyBoxConfigObject.h"
#include "engine/animation/AnimationEvent.h"
#include "engine/assets/TextAsset.h"
#include "support/EngineTest.h"

namespace ringside {
namespace {

class XLuaScriptTest : public EngineTest {
protected:
    /// Binds a table that notes every call, and has each function that `overrides` does not give.
    Ref<SceneObject> Scripted(std::string_view overrides) {
        // __index is asked only for keys that the table lacks, so any override, even false or 5,
        // hides the noting function and keeps that name out of the list. A call with two arguments
        // after self is noted with the type of the second.
        RunLua(fmt::format("calls, overrides = {{}}, {}", overrides));
        return ObjectIn<SceneObject>(RunLua(R"(
            local script = setmetatable(overrides, { __index = function(_, name)
                return function(self, ...)
                    assert(self == overrides and self.this.transform == self.transform)
                    table.insert(calls, select("#", ...) == 2 and name .. ":" .. type(select(2, ...)) or name)
                end
            end })
            local object = SceneObject("Scripted")
            assert(XLuaScript.AddLuaScript(object, script) == script and XLuaScript.GetLuaScript(object) == script)
            return object
        )"));
    }

    Value Calls() { return RunLua("local text = table.concat(calls, ' '); calls = {}; return text"); }
};

TEST_F(XLuaScriptTest, ForwardsTheLifeCycle) {
    const Ref<SceneObject> object = Scripted("{ FixedUpdate = 5 }");
    EXPECT_EQ(Calls(), Value("Awake"));
    Step();
    object->SetActive(false);
    Step();
    object->SetActive(true);
    DestroyImmediate(object);
    // The frame while the object was inactive adds nothing.
    EXPECT_EQ(Calls(), Value("Start Update LateUpdate OnDisable OnEnable OnDisable OnDestroy OnDestroyReleaseRef"));

    // A script that is not a table gives nil but still leaves a component, which must get through
    // a frame without one.
    RunLua(R"(
        local object = SceneObject("Plain")
        assert(XLuaScript.GetLuaScript(object) == nil and XLuaScript.AddLuaScript(object, 5) == nil)
        assert(object:GetComponent(XLuaScript).LuaModule == nil)
    )");
    Step();
}

TEST_F(XLuaScriptTest, ADestroyedScriptLetsItsTableGo) {
    const Ref<SceneObject> object = ObjectIn<SceneObject>(RunLua(R"(
        local object, script = SceneObject("Scripted"), {}
        for _, name in ipairs({ "Update", "LateUpdate", "FixedUpdate" }) do
            script[name] = function() end
        end
        held = setmetatable({ [script] = true }, { __mode = "k" })
        XLuaScript.AddLuaScript(object, script)
        return object
    )"));
    Step();
    DestroyImmediate(object);
    // held has weak keys and does not keep the table alive. The second collection frees what
    // finalizers let go in the first.
    EXPECT_EQ(RunLua("collectgarbage() collectgarbage() return next(held) == nil"), Value(true));
}

TEST_F(XLuaScriptTest, StartMayGoOnAsARoutineAndAFailingScriptStopsNoOther) {
    RunLua("XLuaScript.AddLuaScript(SceneObject('Faulty'), { Update = function() error('faulty') end })");
    const Ref<SceneObject> object = Scripted(R"({ FixedUpdate = false, LateUpdate = false, Start = function()
        return function() while true do coroutine.yield(0.06) table.insert(calls, "Routine") end end
    end })");
    Step(3);
    // The function that Start returns runs as a routine; its wait of 0.06 ends in the third frame,
    // after that frame's Update.
    EXPECT_EQ(Calls(), Value("Awake Update Update Update Routine"));
    EXPECT_EQ(CountLogged("faulty"), 3);

    DestroyImmediate(SceneObject::Find("Faulty"));
    DestroyImmediate(object);
    // Drops the notes of the destruction itself, so that the frames after it must add none,
    // although the routine loops forever.
    Calls();
    Step(5);
    EXPECT_EQ(Calls(), Value(""));
}

TEST_F(XLuaScriptTest, ClipEventsArriveByNameWithTheirBodyBox) {
    const Ref<SceneObject> object = Scripted("{ Awake = false }");
    const auto event = New<AnimationEvent>();
    event->objectParameter = New<XBodyBoxConfigObject>();
    object->SendMessage("OnAnimationJumpEnd", event);
    object->SendMessage("OnAnimationAttackWarnEnd", event);
    // An object of another class still counts as an argument but arrives as nil.
    event->objectParameter = New<TextAsset>();
    object->SendMessage("OnAnimationBodyBox", event);
    EXPECT_EQ(Calls(), Value("OnAnimationJumpEnd:userdata OnAnimationAttackWarnEnd OnAnimationBodyBox:nil"));
}

TEST_F(XLuaScriptTest, TheClientCallsFurtherFunctionsByName) {
    const auto script = Scripted("{ Add = function(_, a, b) return a + b end, Gone = 1 }")->GetComponent<XLuaScript>();
    // The vector is spread over the parameters, so a is 1 and b is 2.
    EXPECT_EQ(script->CallLuaFunction("Add", std::vector<Value>{1.0, 2.0}), Value(3.0));
    EXPECT_EQ(script->CallLuaFunction("Gone", Value(1.0)), Value());
    EXPECT_EQ(script->CallLuaFunction("Gone"), Value());
    EXPECT_EQ(CountLogged("do not find lua function:Gone"), 1);
}

}  // namespace
}  // namespace ringside
