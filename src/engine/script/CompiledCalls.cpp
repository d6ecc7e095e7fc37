// The short way to plain members for compiled scripts, through LuaJIT's FFI. A trace calls these functions directly,
// without leaving for the interpreter, so they must not touch the Lua state: they report through `CompiledCalls`, and
// the prelude raises what they could not do. The prelude also checks the metatable, the argument count and the types.

#include <fmt/core.h>

#include <map>

#include "engine/script/LuaStack.h"

namespace ringside {
namespace {

constexpr size_t maxArity = 4;

Object* Receiver(const CompiledCalls& calls, void* box, const ClassInfo& owner) {
    if (!calls.boxes.contains(box)) return nullptr;
    Object* self = ObjectInBox(box);
    return self && self->GetClass().IsA(owner) ? self : nullptr;
}

template <class... Numbers>
double CallPlain(const MethodInfo* method, CompiledCalls* calls, void* box, Numbers... numbers) {
    calls->failure = CompiledCalls::Refused;
    Object* self = Receiver(*calls, box, *method->owner);
    if (!self) return 0;

    // Nothing may leave this frame: below it is a trace.
    const double given[sizeof...(Numbers) + 1] = {numbers..., 0};
    double result = 0;
    ++calls->depth;
    try {
        if (method->callWithNumbers(method->invoke, self, given, &result)) calls->failure = CompiledCalls::None;
    } catch (const std::exception& error) {
        calls->message = fmt::format("{}.{}: {}", method->owner->GetName(), method->name, error.what());
        calls->failure = CompiledCalls::Threw;
    } catch (...) {
        calls->message = fmt::format("{}.{} failed", method->owner->GetName(), method->name);
        calls->failure = CompiledCalls::Threw;
    }
    --calls->depth;
    return calls->failure == CompiledCalls::None ? result : 0;
}

double ReadPlainField(const FieldInfo* field, CompiledCalls* calls, void* box) {
    Object* self = Receiver(*calls, box, *field->owner);
    calls->failure = self ? CompiledCalls::None : CompiledCalls::Refused;
    return self ? field->readNumber(field->locate, self) : 0;
}

/// Raises what the last plain call threw.
int RaiseThrown(lua_State* L) {
    CompiledCalls& calls = RuntimeOf(L).GetCompiledCalls();
    calls.failure = CompiledCalls::None;
    luaL_where(L, 1);
    PushString(L, calls.message);
    lua_concat(L, 2);
    return lua_error(L);
}

template <class F>
void SetAddress(lua_State* L, int index, F* function) {
    PushAddress(L, reinterpret_cast<const void*>(function));
    lua_rawseti(L, -2, index);
}

/// "n" for a number, "b" for a boolean and "-" for none.
char Letter(const Type* type) {
    return !type ? '-' : type->kind == Type::Kind::Bool ? 'b' : 'n';
}

bool IsPlain(const MethodInfo& method) {
    return method.isPlain && method.role == MethodInfo::Role::Method && method.defaults.empty() &&
           method.callWithNumbers && method.signature->parameters.size() <= maxArity;
}

void PushPlain(lua_State* L, std::string_view name, const void* member, std::string_view shape) {
    PushString(L, name);
    lua_createtable(L, 2, 0);
    PushAddress(L, member);
    lua_rawseti(L, -2, 1);
    PushString(L, shape);
    lua_rawseti(L, -2, 2);
    lua_rawset(L, -3);
}

}  // namespace

void PushCompiledEntries(lua_State* L, CompiledCalls& calls) {
    lua_createtable(L, 0, 5);
    lua_createtable(L, maxArity + 1, 0);
    SetAddress(L, 1, &CallPlain<>);
    SetAddress(L, 2, &CallPlain<double>);
    SetAddress(L, 3, &CallPlain<double, double>);
    SetAddress(L, 4, &CallPlain<double, double, double>);
    SetAddress(L, 5, &CallPlain<double, double, double, double>);
    lua_setfield(L, -2, "call");
    PushAddress(L, reinterpret_cast<const void*>(&ReadPlainField));
    lua_setfield(L, -2, "read");
    PushAddress(L, &calls);
    lua_setfield(L, -2, "calls");
    PushAddress(L, &calls.failure);
    lua_setfield(L, -2, "failure");
    lua_pushcfunction(L, RaiseThrown);
    lua_setfield(L, -2, "raise");
}

void PushCompiledMembers(lua_State* L, const ClassInfo& info, bool isStatic) {
    lua_newtable(L);
    if (!isStatic) {
        std::map<std::string_view, std::vector<const MethodInfo*>> byName;
        for (const MethodInfo& method : info.GetMethods()) {
            if (method.role == MethodInfo::Role::Method) byName[method.name].push_back(&method);
        }
        for (const auto& [name, overloads] : byName) {
            const MethodInfo& method = *overloads.front();
            if (overloads.size() != 1 || !IsPlain(method)) continue;
            std::string shape;
            for (const Type* parameter : method.signature->parameters) shape += Letter(parameter);
            PushPlain(L, name, &method, shape + '>' + Letter(method.signature->result));
        }
    }

    lua_newtable(L);
    for (const FieldInfo& field : info.GetFields()) {
        if (isStatic || !field.Allows(Access::ReadOnly) || !field.readNumber) {
            continue;
        }
        PushPlain(L, field.name, &field, std::string(1, Letter(field.type)));
    }
}

}  // namespace ringside
