/*
 * Connects a Lua table to a component, so that engine callbacks run the table's functions.
 * AddLuaScript creates the component and Initilize binds the table, collects its callback
 * functions and calls Awake. Later events go through Forward, messages with an argument first
 * through Receive, and both end in CallAsMethod, which puts the table first. The three frame steps
 * use bound calls instead, and functions requested by name have a cache of their own.
 */
#include "app/lua/XLuaScript.h"

#include "combat/config/XBodyBoxConfigObject.h"
#include "engine/animation/AnimationEvent.h"
#include "engine/scene/SceneObject.h"

namespace ringside {

// Registers one receiver for each listed callback. The name is found by using the enum value as a
// position, so Callback must keep counting from 0 without gaps.
template <XLuaScript::Callback... Received>
void XLuaScript::DescribeReceivers(Class<XLuaScript>& c) {
    (c.Receiver(EnumOf<Callback>().GetEntries()[static_cast<size_t>(Received)].name,
                [](XLuaScript& self, const Ref<Object>& argument) { self.Receive(Received, argument); }),
     ...);
}

void XLuaScript::Describe(Class<XLuaScript>& c) {
    c.Base<Component>()
        .Function("AddLuaScript", &AddLuaScript)
        .Function("GetLuaScript", &GetLuaScript)
        .Field("LuaModule", &XLuaScript::LuaModule, Access::ReadOnly)
        .Holds(&XLuaScript::_callbacks, &XLuaScript::luaFuncions);

    using enum Callback;
    // A callback that arrives as a message must be listed here as well as in the enum; the others
    // are called from the overrides or from Initilize.
    DescribeReceivers<OnAnimationEvent, OnAnimationBodyBox, OnAnimationJumpStart, OnAnimationJumpEnd,
                      OnAnimationForwardStart, OnAnimationForwardEnd, OnAnimationBackwardStart, OnAnimationBackwardEnd,
                      OnAnimationAttackStart, OnAnimationAttackEnd, OnAnimationAttackWarnStart,
                      OnAnimationAttackWarnEnd, OnTriggerEnter, OnTriggerExit, OnTriggerStay>(c);
}

Ref<LuaTable> XLuaScript::AddLuaScript(SceneObject& go, const Value& luaTbl) {
    // Null for anything but a table. The component is added all the same, but Initilize then does
    // nothing and the caller gets null.
    const Ref<LuaTable> table = ObjectIn<LuaTable>(luaTbl);
    go.AddComponent<XLuaScript>()->Initilize(table);
    return table;
}

Ref<LuaTable> XLuaScript::GetLuaScript(SceneObject& go) {
    const auto script = go.GetComponent<XLuaScript>();
    return script ? script->LuaModule : nullptr;
}

Ref<LuaFunction> XLuaScript::GetLuaFunction(const std::string& funcName) {
    // Only hits are cached: a function replaced in the table later is not noticed, while one that
    // was missing is looked for again at the next call.
    if (const auto cached = luaFuncions.find(funcName); cached != luaFuncions.end()) return cached->second;
    Ref<LuaFunction> function = LuaModule ? LuaModule->GetFunction(funcName) : nullptr;
    if (function) luaFuncions.emplace(funcName, function);
    return function;
}

Value XLuaScript::CallLuaFunction(const std::string& funcName) {
    const Ref<LuaFunction> function = GetLuaFunction(funcName);
    if (!function) Log::Error("do not find lua function:{}", funcName);
    // After the error is logged, a missing function still yields nil.
    return CallAsMethod(function, {});
}

Value XLuaScript::CallLuaFunction(const std::string& funcName, const Value& obj) {
    return CallAsMethod(GetLuaFunction(funcName), {obj});
}

Value XLuaScript::CallLuaFunction(const std::string& funcName, std::vector<Value> args) {
    return CallAsMethod(GetLuaFunction(funcName), std::move(args));
}

void XLuaScript::Start() {
    // A Start that returns a function has it run as a routine on this component.
    if (const auto routine = ObjectIn<LuaFunction>(Forward(Callback::Start))) routine->RunAsRoutine(*this);
}

// Two calls in a fixed order, so the table can drop in the second what it still uses in the first.
void XLuaScript::OnDestroy() {
    Forward(Callback::OnDestroy);
    Forward(Callback::OnDestroyReleaseRef);
}

void XLuaScript::TearDown() {
    Component::TearDown();
    for (LuaBoundCall* step : {&_update, &_lateUpdate, &_fixedUpdate}) step->Release();
}

void XLuaScript::Initilize(const Ref<LuaTable>& luaTbl) {
    if (!luaTbl) return;
    LuaModule = luaTbl;
    // These keys are set before Awake runs, which may already use them.
    luaTbl->Set("this", Ref<Object>(this));
    luaTbl->Set("transform", Ref<Object>(GetTransform()));
    luaTbl->Set("gameObject", Ref<Object>(GetSceneObject()));

    for (const auto& [name, value] : EnumOf<Callback>().GetEntries()) {
        if (const auto function = luaTbl->GetFunction(name)) _callbacks[static_cast<Callback>(value)] = function;
    }
    // BindStep reads `_callbacks`, so it has to come after the loop that fills it.
    BindStep(_update, Callback::Update, Phase::Update);
    BindStep(_lateUpdate, Callback::LateUpdate, Phase::LateUpdate);
    BindStep(_fixedUpdate, Callback::FixedUpdate, Phase::FixedUpdate);
    Forward(Callback::Awake);
}

void XLuaScript::BindStep(LuaBoundCall& step, Callback callback, Phase phase) {
    const auto found = _callbacks.find(callback);
    if (found != _callbacks.end()) step.Bind(*found->second, *LuaModule);
    // A phase for which the table has no function is marked as unused.
    SetPhaseUsed(phase, found != _callbacks.end());
}

void XLuaScript::Receive(Callback callback, const Ref<Object>& argument) {
    std::vector<Value> args = {argument};
    const auto event = Cast<AnimationEvent>(argument);
    // The range depends on the order of the enum: a callback inserted between these two would get
    // the second argument as well. It is the event's body box config, or null if the object is of
    // another type.
    if (event && callback >= Callback::OnAnimationBodyBox && callback <= Callback::OnAnimationJumpEnd) {
        args.emplace_back(Ref<Object>(Cast<XBodyBoxConfigObject>(event->objectParameter)));
    }
    Forward(callback, std::move(args));
}

Value XLuaScript::Forward(Callback callback, std::vector<Value> args) {
    const auto found = _callbacks.find(callback);
    // A callback that the table does not define has no entry and gives nil.
    return found == _callbacks.end() ? Value() : CallAsMethod(found->second, std::move(args));
}

Value XLuaScript::CallAsMethod(const Ref<LuaFunction>& function, std::vector<Value> args) {
    if (!function) return {};
    // The table becomes the first argument, as Lua's colon syntax expects for self.
    args.emplace(args.begin(), Ref<Object>(LuaModule));
    return function->Call(args).value_or(Value());
}

}  // namespace ringside
