/*
 * Keeps Lua values alive for C++ in slots of the Lua registry and calls into Lua through those
 * slots. A LuaReference takes a slot when it is made and gives it back in Release; handles, bound
 * calls and the callbacks behind delegates are built on it. The methods that call or look into Lua
 * first open a LuaCall on the reference's runtime and give up when that tests false. Drive runs a
 * coroutine by calling a step function made in Lua and waiting as each yielded value asks.
 */
#include "engine/script/LuaHandle.h"

#include "engine/script/LuaStack.h"

namespace ringside {
namespace {

/// A Lua function behind a delegate.
class LuaCallback final : public Callable {
public:
    LuaCallback(lua_State* L, int index, const Signature& signature) : _function(L, index), _signature(signature) {}

    const LuaReference& GetFunction() const { return _function; }

    bool Invoke(const void* const* args, void* result) override { return Call(args, result, false); }
    bool InvokeOrThrow(const void* const* args, void* result) override { return Call(args, result, true); }

private:
    bool Call(const void* const* args, void* result, bool throws) {
        const LuaCall call(_function.GetRuntime());
        if (!call) {
            // So that the caller can tell a callback that has outlived its runtime from one that failed.
            if (!_function.GetRuntime().IsAlive()) DestroyImmediate(this);
            return false;
        }

        lua_rawgeti(call.L, LUA_REGISTRYINDEX, _function.GetSlot());
        const int count = static_cast<int>(_signature.parameters.size());
        for (int i = 0; i < count; ++i) Push(call.L, *_signature.parameters[i], args[i]);
        const int resultCount = _signature.result ? 1 : 0;
        if (throws) {
            call.RunOrThrow(count, resultCount);
        } else if (!call.Run(count, resultCount)) {
            return false;
        }
        if (!_signature.result) return true;
        const std::string fault = ReadResult(call.L, result);
        lua_pop(call.L, 1);
        if (fault.empty()) return true;
        if (throws) throw ScriptError(fault);
        return LuaCall::Fail(fault);
    }

    /// Reads the result on top of the stack into `result`, or says why it cannot be read and leaves it reset.
    std::string ReadResult(lua_State* L, void* result) const {
        const Type& type = *_signature.result;
        // Returning nothing is how a script says no.
        if (type.kind == Type::Kind::Bool && lua_isnil(L, -1)) return {};
        // The index is absolute because Read may push values of its own while it still needs it;
        // -1 would then name one of those.
        if (Read(L, lua_gettop(L), type, result)) return {};
        type.Reset(result);
        return fmt::format("a callback returned {} in place of {}", DescribeValue(L, -1), type.GetName());
    }

    LuaReference _function;
    // Kept by reference, so it must outlive every delegate that holds the callback.
    const Signature& _signature;
};

// Only a boolean false counts: a step that gives nil still makes Drive wait for the next frame.
bool IsFalse(const Value& value) {
    return value == Value(false);
}

/// `step` resumes the coroutine and gives what it yields, or false once it has ended.
Task<> Drive(Object& /*owner*/, Ref<LuaFunction> step) {
    // An error in the step gives no value and ends the routine just as false does.
    for (std::optional<Value> yielded; (yielded = step->Call()) && !IsFalse(*yielded);) {
        if (const double* seconds = std::get_if<double>(&*yielded)) {
            co_await Seconds(*seconds);
        } else if (const auto routine = ObjectIn<Routine>(*yielded)) {
            co_await NextFrame();
            co_await Until([&] { return routine->IsDone(); });
        } else if (const auto condition = ObjectIn<LuaFunction>(*yielded)) {
            for (bool holds = false; !holds;) {
                co_await NextFrame();
                const std::optional<Value> answer = condition->Call();
                // A condition that fails ends the whole routine, not just this wait.
                if (!answer) co_return;
                // Anything but nil and false will do, as in Lua itself: 0 ends the wait.
                holds = *answer != Value() && !IsFalse(*answer);
            }
        } else {
            co_await NextFrame();
        }
    }
}

}  // namespace

LuaReference::LuaReference(lua_State* L, int index) : _runtime(RuntimeOf(L)) {
    lua_pushvalue(L, index);
    _slot = luaL_ref(L, LUA_REGISTRYINDEX);
    // Nil takes no slot.
    if (_slot == LUA_REFNIL) return;
    RINGSIDE_CHECK(_slot >= static_cast<int>(Fixed::End), "a reference took the registry's fixed place {}", _slot);
    ++_runtime.Get()->_references;
}

LuaRuntime& LuaReference::GetRuntime() const {
    return *_runtime.Get();
}

void LuaReference::Push(lua_State* L) const {
    // A coroutine of the runtime has a lua_State of its own, so a pointer that differs proves
    // nothing and the runtime is looked up. A released slot is LUA_NOREF, where the registry holds
    // nil.
    if (L == _runtime.Get()->_state || _runtime == &RuntimeOf(L)) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, _slot);
    } else {
        lua_pushnil(L);
    }
}

void LuaReference::Release() {
    // Emptied first, so that a second call does nothing; a handle releases both in TearDown and in
    // its destructor.
    const int slot = std::exchange(_slot, LUA_NOREF);
    if (slot == LUA_NOREF || slot == LUA_REFNIL) return;
    LuaRuntime& runtime = *_runtime.Get();
    // Counted down even when the slot itself has to wait, which is why CloseIfIdle empties
    // `_dropped` before it compares the count with the registry.
    --runtime._references;
    lua_State* L = runtime._state;
    // CloseIfIdle clears `_state` before it closes the state, and the slots go down with it.
    if (!L) return;
    // Inside a plain call a trace may be running, and the state is not in order: the slot waits for the next call.
    if (runtime._compiled.depth > 0) {
        RINGSIDE_CHECK(false, "a method marked plain has dropped a Lua value");
        runtime._dropped.push_back(slot);
        return;
    }
    luaL_unref(L, LUA_REGISTRYINDEX, slot);
}

DelegateBase MakeCallback(lua_State* L, int index, const Signature& signature) {
    return DelegateBase(New<LuaCallback>(L, index, signature));
}

// Only a callback made by MakeCallback has a function to give back; an empty delegate or one with
// a C++ target becomes nil.
void PushCallback(lua_State* L, const DelegateBase& delegate) {
    if (const auto* callback = dynamic_cast<const LuaCallback*>(delegate.GetTarget().Get())) {
        callback->GetFunction().Push(L);
    } else {
        lua_pushnil(L);
    }
}

std::optional<Value> LuaFunction::Call(const std::vector<Value>& args) const {
    // The call may drop the last reference to this handle.
    const Ref<LuaRuntime> runtime = GetReference().GetRuntime();
    const LuaCall call(*runtime);
    // No value means that nothing ran to its end. A function that returns nothing gives an empty
    // Value instead.
    if (!call || !IsAlive()) return std::nullopt;
    GetReference().Push(call.L);
    for (const Value& argument : args) Push(call.L, argument);
    return call.RunForValue(static_cast<int>(args.size()));
}

Task<> LuaFunction::RunAsRoutine(Object& owner) const {
    const LuaCall call(GetReference().GetRuntime());
    if (!call) return {};
    PushFixed(call.L, Fixed::Stepper);
    GetReference().Push(call.L);
    const auto step = ObjectIn<LuaFunction>(call.RunForValue(1).value_or(Value()));
    return step ? Drive(owner, step) : Task<>();
}

void LuaBoundCall::Bind(const LuaFunction& function, const LuaHandle& self) {
    Release();
    const LuaCall call(function.GetReference().GetRuntime());
    if (!call) return;
    function.GetReference().Push(call.L);
    self.GetReference().Push(call.L);
    _function.emplace(call.L, -2);
    _self.emplace(call.L, -1);
    lua_pop(call.L, 2);
}

void LuaBoundCall::Release() {
    _function.reset();
    _self.reset();
}

bool LuaBoundCall::operator()() const {
    if (!_function) return false;
    // The call may release this one; the runtime must outlive it all the same.
    const Ref<LuaRuntime> runtime(&_function->GetRuntime());
    const LuaCall call(*runtime);
    if (!call) return false;
    lua_rawgeti(call.L, LUA_REGISTRYINDEX, _function->GetSlot());
    lua_rawgeti(call.L, LUA_REGISTRYINDEX, _self->GetSlot());
    return call.Run(1, 0);
}

Value LuaTable::Get(std::string_view key) const {
    const LuaCall call(GetReference().GetRuntime());
    if (!call || !IsAlive()) return {};
    // An `__index` metamethod can raise an error, so the lookup is run as a call of its own, where
    // a failure gives an empty Value.
    PushFixed(call.L, Fixed::Index);
    GetReference().Push(call.L);
    PushString(call.L, key);
    return call.RunForValue(2).value_or(Value());
}

std::vector<Value> LuaTable::GetArray() const {
    std::vector<Value> values;
    const LuaCall call(GetReference().GetRuntime());
    if (!call || !IsAlive()) return values;
    GetReference().Push(call.L);
    if (!Read(call.L, -1, typeOf<std::vector<Value>>, &values)) values.clear();
    lua_pop(call.L, 1);
    return values;
}

Ref<LuaFunction> LuaTable::GetFunction(std::string_view key) const {
    const LuaCall call(GetReference().GetRuntime());
    if (!call) return nullptr;
    Push(call.L, Get(key));
    // The value goes back to Lua to be tested, since a coroutine also arrives as a LuaFunction and
    // is not wanted here.
    Ref<LuaFunction> function = lua_isfunction(call.L, -1) ? New<LuaFunction>(call.L, -1) : nullptr;
    lua_pop(call.L, 1);
    return function;
}

void LuaTable::Set(std::string_view key, const Value& value) const {
    const LuaCall call(GetReference().GetRuntime());
    if (!call || !IsAlive()) return;
    GetReference().Push(call.L);
    PushString(call.L, key);
    Push(call.L, value);
    // The key is at -2 and the table at -3. An empty Value was pushed as nil, which removes the
    // key.
    lua_rawset(call.L, -3);
    lua_pop(call.L, 1);
}

}  // namespace ringside
