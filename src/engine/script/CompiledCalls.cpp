// The short way to plain members for compiled scripts, through LuaJIT's FFI. A trace calls these functions directly,
// without leaving for the interpreter, so they must not touch the Lua state: they report through `CompiledCalls`, and
// the prelude raises what they could not do. The prelude also checks the metatable, the argument count and the types.

#include <fmt/core.h>

#include "engine/script/LuaStack.h"

namespace ringside {
namespace {

constexpr size_t maxArity = maxPlainParameters;

Object* Receiver(const CompiledCalls& calls, void* box, const ClassInfo& owner) {
    if (!calls.boxes.contains(box)) return nullptr;
    Object* self = ObjectInBox(box);
    return self && self->GetClass().IsA(owner) ? self : nullptr;
}

template <class... Numbers>
double CallPlain(const MethodInfo* method, CompiledCalls* calls, void* box, Numbers... numbers) {
    calls->failure = CompiledCalls::Refused;
    ++calls->reached;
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
    ++calls->reached;
    calls->failure = CompiledCalls::Refused;
    Object* self = Receiver(*calls, box, *field->owner);
    if (!self) return 0;
    if (field->locate) {
        calls->failure = CompiledCalls::None;
        return field->readNumber(field->locate, self);
    }
    // A property's getter may throw, and nothing may leave this frame: the usual way then gives the message.
    double value = 0;
    ++calls->depth;
    try {
        value = field->ReadNumber(self);
        calls->failure = CompiledCalls::None;
    } catch (...) {
    }
    --calls->depth;
    return value;
}

/// Raises what the last plain call threw.
int RaiseThrown(lua_State* L) {
    CompiledCalls& calls = RuntimeOf(L).GetCompiledCalls();
    calls.failure = CompiledCalls::None;
    PushWhere(L);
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

void PushPlain(lua_State* L, const void* member, std::string_view shape) {
    lua_createtable(L, 2, 0);
    PushAddress(L, member);
    lua_rawseti(L, -2, 1);
    PushString(L, shape);
    lua_rawseti(L, -2, 2);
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

void PushPlainMethod(lua_State* L, const MethodInfo& method) {
    std::string shape;
    for (const Type* parameter : method.signature->parameters) shape += Letter(parameter);
    PushPlain(L, &method, shape + '>' + Letter(method.signature->result));
}

void PushPlainField(lua_State* L, const FieldInfo& field) {
    PushPlain(L, &field, std::string(1, Letter(field.type)));
}

}  // namespace ringside
