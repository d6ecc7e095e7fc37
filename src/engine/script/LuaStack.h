#pragma once

#include <lua.hpp>

#include <exception>

#include "engine/core/Checked.h"

#include "engine/script/LuaRuntime.h"

// The inside of the script module: values on the Lua stack, and calls in both directions.
namespace ringside {

/// Fixed places in the registry. Prelude.lua returns a table with a value under the name of each place from `Objects`
/// on, in any order.
enum class Fixed {
    Runtime = 1,
    /// From an object's address to its one Lua value, weakly.
    Objects,
    /// From a class's description to the metatable of its instances.
    Metatables,
    /// From a class's table to its description.
    Classes,
    Traceback,
    Index,
    /// Raises the error for a member that is missing or cannot be read.
    Refuse,
    MakeInstanceMetatable,
    MakeClassTable,
    MakeEnumTable,
    Publish,
    Main,
    Stepper,
    CollectStep,
    Vector2,
    Vector3,
    Quaternion,
    Color,
    End,
};

/// Fills a fixed place with the value on top of the stack, which it pops. Nothing may have taken the place before.
void SetFixed(lua_State* L, Fixed place);

inline void PushFixed(lua_State* L, Fixed place) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, static_cast<int>(place));
}

inline void PushString(lua_State* L, std::string_view text) {
    lua_pushlstring(L, text.empty() ? "" : text.data(), text.size());
}

inline void PushAddress(lua_State* L, const void* address) {
    lua_pushlightuserdata(L, const_cast<void*>(address));
}

LuaRuntime& RuntimeOf(lua_State* L);

void Push(lua_State* L, const Type& type, const void* value);
template <class T>
void Push(lua_State* L, const T& value) {
    Push(L, typeOf<T>, &value);
}

/// False when the value at `index` is not of that type. Runs no Lua code and raises no error.
bool Read(lua_State* L, int index, const Type& type, void* value);

// What the short ways to members of numbers and booleans read and push: every such value as a number.

/// Reads a boolean as 1 or 0. False when the value at `index` is not of that type.
inline bool ReadAsNumber(lua_State* L, int index, const Type& type, double& number) {
    const bool isBool = type.kind == Type::Kind::Bool;
    if (lua_type(L, index) != (isBool ? LUA_TBOOLEAN : LUA_TNUMBER)) return false;
    number = isBool ? lua_toboolean(L, index) : lua_tonumber(L, index);
    return true;
}

/// Pushes a number that stands for a value of `type`, where a boolean is 1 or 0.
inline void PushAsType(lua_State* L, const Type& type, double number) {
    if (type.kind == Type::Kind::Bool) return lua_pushboolean(L, number != 0);
    lua_pushnumber(L, number);
}

/// The memory of a bound object's Lua value.
struct Box {
    static inline const char mark = 0;

    const char* tag = &mark;
    RefBase object;
};

/// Whether `box`, the memory of the userdata at `index`, is a bound object's. A light userdata has the length 0.
inline bool IsBox(lua_State* L, int index, const void* box) {
    return lua_objlen(L, index) == sizeof(Box) && static_cast<const Box*>(box)->tag == &Box::mark;
}

/// The memory of the bound object's Lua value at `index`; null for anything else.
inline Box* ToBox(lua_State* L, int index) {
    auto* box = static_cast<Box*>(lua_touserdata(L, index));
    return box && IsBox(L, index, box) ? box : nullptr;
}

/// Null for anything but a bound object. Inline, for it is the first step of every call.
inline Object* ToObject(lua_State* L, int index) {
    const Box* box = ToBox(L, index);
    return box ? box->object.GetObject() : nullptr;
}

/// The object in the memory of a bound object's Lua value, which the caller has made sure it is.
inline Object* ObjectInBox(const void* box) {
    return static_cast<const Box*>(box)->object.GetObject();
}

/// Pushes the table of what the prelude needs to call plain members from compiled code.
void PushCompiledEntries(lua_State* L, CompiledCalls& calls);
/// Pushes how compiled code reaches a plain method: its address and the letters of its signature.
void PushPlainMethod(lua_State* L, const MethodInfo& method);
/// The same for a plain field.
void PushPlainField(lua_State* L, const FieldInfo& field);
/// What the value at `index` is, for messages.
std::string DescribeValue(lua_State* L, int index);

/// The `__gc` of every bound object.
int ReleaseObject(lua_State* L);
void PushInstanceMetatable(lua_State* L, const ClassInfo& info);
void PushViewMetatable(lua_State* L);
void PushBinding(lua_State* L, const Binding& binding);
DelegateBase MakeCallback(lua_State* L, int index, const Signature& signature);
/// Pushes nil for a delegate that is not a Lua function of this runtime.
void PushCallback(lua_State* L, const DelegateBase& delegate);
void OpenJson(lua_State* L);

/// Pushes where the script is that called the running C function, "file:line: ", as `luaL_where` does, or "". It looks
/// past the host's own frames and past a tail call, which leaves no frame of its own, to the nearest line of a script.
void PushWhere(lua_State* L);

/// Runs the body of a C function that Lua calls, and turns a C++ error into a Lua error that starts with `who()`. The
/// body gives the count of its results, which it has pushed above its arguments.
template <class Who, class Body>
int Protected(lua_State* L, Who who, Body body) {
    int top = 0;
    if constexpr (Checked::kEnabled) top = lua_gettop(L);
    try {
        const int results = body();
        RINGSIDE_CHECK(lua_gettop(L) == top + results, "{} left {} values on the Lua stack for {} results", who(),
                       lua_gettop(L) - top, results);
        return results;
    } catch (const std::exception& error) {
        PushWhere(L);
        PushString(L, fmt::format("{}: {}", who(), error.what()));
    }
    lua_concat(L, 2);
    return lua_error(L);
}

/// Runs a plain method or property on the ordinary way as compiled code runs it, in a checked build: then whatever
/// touches the Lua state meanwhile is a broken rule, however the method was called, and the tests that call every
/// member prove the marks. Other builds do nothing here.
class AsPlain {
public:
    AsPlain(lua_State* L, bool isPlain)
        : _calls(Checked::kEnabled && isPlain ? &RuntimeOf(L).GetCompiledCalls() : nullptr) {
        if (_calls) ++_calls->depth;
    }
    AsPlain(const AsPlain&) = delete;
    ~AsPlain() {
        if (_calls) --_calls->depth;
    }

private:
    CompiledCalls* _calls;
};

/// Spans one use of the Lua stack from C++. The state stays open until it ends, and the use must leave the stack as it
/// found it, which a checked build verifies; other builds put it back in order.
class LuaCall {
public:
    /// The caller keeps the runtime's memory alive.
    explicit LuaCall(LuaRuntime& runtime)
        : L(runtime.IsAlive() && runtime.GetCompiledCalls().depth == 0 ? runtime._state : nullptr), _runtime(runtime) {
        if (!L) {
            ReachedFromPlain();
            return;
        }
        if (!runtime._dropped.empty()) runtime.ReleaseDropped();
        // Outside any call, the stack holds the error handler and nothing else.
        if (runtime._depth++ == 0) {
            RINGSIDE_CHECK(lua_gettop(L) == _handler, "the Lua stack holds {} values between calls", lua_gettop(L));
            return;
        }
        PushFixed(L, Fixed::Traceback);
        _handler = lua_gettop(L);
    }
    LuaCall(const LuaCall&) = delete;
    ~LuaCall() {
        if (!L) return;
        if (lua_gettop(L) != _handler) [[unlikely]] {
            // A C++ error may leave the stack anywhere on its way out; a use that ends as it should leaves it in
            // order, and the checked build holds it to that. Either way the next use finds the stack in order.
            RINGSIDE_CHECK(std::uncaught_exceptions() > 0, "a use of the Lua stack left {} values on it",
                           lua_gettop(L) - _handler);
            lua_settop(L, _handler);
        }
        const bool isOutermost = --_runtime._depth == 0;
        if (!isOutermost) lua_pop(L, 1);
        if (isOutermost && !_runtime.IsAlive()) _runtime.CloseIfIdle();
    }

    /// False when the runtime has ended; then there is no `L`.
    explicit operator bool() const { return L != nullptr; }

    /// Calls the function below `argumentCount` arguments, which leaves `resultCount` results in their place. False
    /// after an error, which has been reported, and then nothing is left.
    bool Run(int argumentCount, int resultCount) const {
        if (_runtime._depth > maxDepth) {
            lua_pop(L, argumentCount + 1);
            return Fail("scripts and the engine call each other too deeply");
        }
        return lua_pcall(L, argumentCount, resultCount, _handler) == 0 || FailWithTop();
    }

    /// The same, but an error is thrown as a `ScriptError` for the caller to handle, and not reported; then too nothing
    /// is left.
    void RunOrThrow(int argumentCount, int resultCount) const {
        if (_runtime._depth > maxDepth) {
            lua_pop(L, argumentCount + 1);
            throw ScriptError("scripts and the engine call each other too deeply");
        }
        if (lua_pcall(L, argumentCount, resultCount, _handler) != 0) throw ScriptError(PopMessage());
    }

    /// Runs the call and gives its first result, which it pops.
    std::optional<Value> RunForValue(int argumentCount) const;

    /// Reports a script's fault. Always false.
    static bool Fail(std::string_view message);
    /// Reports the error on top of the stack, and pops it.
    bool FailWithTop() const { return Fail(PopMessage()); }
    /// Takes the error off the top of the stack.
    std::string PopMessage() const;
    /// Reports a method marked plain that has reached a script, which is then left alone.
    void ReachedFromPlain() const;

    lua_State* const L;

private:
    // Lua bounds its own stack, but not the C stack under it.
    static constexpr int maxDepth = 100;

    LuaRuntime& _runtime;
    int _handler = 1;
};

}  // namespace ringside
