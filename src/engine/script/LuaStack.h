#pragma once

#include <lua.hpp>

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
    /// From an instance that has a metatable of its own to its class's, weakly.
    OwnMetatables,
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
    /// The table of the methods that the interpreter has found for this value, once it has a metatable of its own.
    const void* ownMethods = nullptr;
    /// Counts the methods that the class's look-up in C finds for this value, up to the one that gives it its own.
    uint32_t methodLookUps = 0;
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
/// Pushes two tables from name to how compiled code reaches a member: one for plain methods, one for plain fields.
void PushCompiledMembers(lua_State* L, const ClassInfo& info, bool isStatic);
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

/// Runs the body of a C function that Lua calls, and turns a C++ error into a Lua error that starts with `who()`.
template <class Who, class Body>
int Protected(lua_State* L, Who who, Body body) {
    try {
        return body();
    } catch (const std::exception& error) {
        luaL_where(L, 1);
        PushString(L, fmt::format("{}: {}", who(), error.what()));
    }
    lua_concat(L, 2);
    return lua_error(L);
}

/// Spans one use of the Lua stack from C++. The state stays open until it ends, and gets its old top back then.
class LuaCall {
public:
    /// The caller keeps the runtime's memory alive.
    explicit LuaCall(LuaRuntime& runtime)
        : L(runtime.IsAlive() && runtime.GetCompiledCalls().depth == 0 ? runtime._state : nullptr), _runtime(runtime) {
        if (!L) {
            ReachedFromPlain();
            return;
        }
        // Outside any call, the stack holds the error handler and nothing else.
        if (runtime._depth++ == 0) return;
        PushFixed(L, Fixed::Traceback);
        _handler = lua_gettop(L);
    }
    LuaCall(const LuaCall&) = delete;
    ~LuaCall() {
        if (!L) return;
        const bool isOutermost = --_runtime._depth == 0;
        // A call that ends as it should has left the stack as it found it, most often.
        if (const int top = isOutermost ? _handler : _handler - 1; lua_gettop(L) != top) lua_settop(L, top);
        if (isOutermost && !_runtime.IsAlive()) _runtime.CloseIfIdle();
    }

    /// False when the runtime has ended; then there is no `L`.
    explicit operator bool() const { return L != nullptr; }

    /// Calls the function below `argumentCount` arguments. False after an error, which has been reported.
    bool Run(int argumentCount, int resultCount) const {
        if (_runtime._depth > maxDepth) return Fail("scripts and the engine call each other too deeply");
        return lua_pcall(L, argumentCount, resultCount, _handler) == 0 || FailWithTop();
    }

    /// The same, but an error is thrown as a `ScriptError` for the caller to handle, and not reported.
    void RunOrThrow(int argumentCount, int resultCount) const {
        if (_runtime._depth > maxDepth) throw ScriptError("scripts and the engine call each other too deeply");
        if (lua_pcall(L, argumentCount, resultCount, _handler) != 0) throw ScriptError(TopMessage());
    }

    /// Runs the call and gives its first result.
    std::optional<Value> RunForValue(int argumentCount) const;

    /// Reports a script's fault. Always false.
    static bool Fail(std::string_view message);
    bool FailWithTop() const { return Fail(TopMessage()); }
    /// The error on top of the stack.
    std::string_view TopMessage() const { return lua_isstring(L, -1) ? lua_tostring(L, -1) : "a script failed"; }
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
