#pragma once

#include "engine/core/Task.h"

struct lua_State;

namespace ringside {

class LuaRuntime;

/// Keeps one Lua value from being collected.
class LuaReference {
public:
    LuaReference(lua_State* L, int index);
    LuaReference(const LuaReference&) = delete;
    ~LuaReference() { Release(); }

    LuaRuntime& GetRuntime() const;
    /// Pushes nil when it has been released or belongs to another runtime.
    void Push(lua_State* L) const;
    /// For a caller that knows `L` to be of the right runtime.
    int GetSlot() const { return _slot; }
    void Release();

private:
    Ref<LuaRuntime> _runtime;
    int _slot;
};

/// A Lua value in the hands of C++. It goes back to Lua as the value itself; destroying the handle lets go of it.
class LuaHandle : public Object {
public:
    LuaHandle(lua_State* L, int index) : _reference(L, index) {}

    static void Describe(Class<LuaHandle>&) {}

    const LuaReference& GetReference() const { return _reference; }

private:
    void TearDown() override { _reference.Release(); }

    LuaReference _reference;
};

/// A function, or a coroutine to run as a routine.
class LuaFunction : public LuaHandle {
public:
    using LuaHandle::LuaHandle;

    static void Describe(Class<LuaFunction>& c) { c.Base<LuaHandle>().Named("function"); }

    /// Its first result; none after an error.
    std::optional<Value> Call(const std::vector<Value>& args = {}) const;

    /// Runs it as a coroutine that ends with `owner`. What it yields says how long it waits: a number for seconds, a
    /// routine for its end, a function until that returns true, and anything else for the next frame.
    Task<> RunAsRoutine(Object& owner) const;
};

class LuaTable : public LuaHandle {
public:
    using LuaHandle::LuaHandle;

    static void Describe(Class<LuaTable>& c) { c.Base<LuaHandle>().Named("table"); }

    /// Follows metatables, as `table[key]` does.
    Value Get(std::string_view key) const;
    /// The values at 1, 2 and on up to its length, as an array parameter would take them; empty when they do not fit.
    std::vector<Value> GetArray() const;
    /// Empty when the value is no function.
    Ref<LuaFunction> GetFunction(std::string_view key) const;
    /// Passes metatables by, as `rawset` does.
    void Set(std::string_view key, const Value& value) const;
};

/// A Lua function and the one value that it is called with, kept by value where a call must cost least, such as a
/// script's step in every frame: calling it touches no object but the runtime. Calling it unbound or released does
/// nothing.
class LuaBoundCall {
public:
    /// Stays unbound when the runtime has ended.
    void Bind(const LuaFunction& function, const LuaHandle& self);
    void Release();

    /// False after an error, which has been logged, and when there is nothing to call.
    bool operator()() const;

private:
    std::optional<LuaReference> _function, _self;
};

/// The object in `value` when it holds a `T`.
template <class T>
Ref<T> ObjectIn(const Value& value) {
    const auto* object = std::get_if<Ref<Object>>(&value);
    return object ? Cast<T>(*object) : nullptr;
}

}  // namespace ringside
