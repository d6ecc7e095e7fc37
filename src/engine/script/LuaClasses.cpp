// Class descriptions as Lua sees them. The look-up of a member by name is in Prelude.lua, where the JIT compiles it.

#include <fmt/ranges.h>

#include <array>

#include "engine/core/CollectionView.h"
#include "engine/script/Entries.h"
#include "engine/script/LuaStack.h"

namespace ringside {
namespace {

using Role = MethodInfo::Role;

constexpr size_t maxParameters = 12;

template <class T>
const T* Upvalue(lua_State* L) {
    return static_cast<const T*>(lua_touserdata(L, lua_upvalueindex(1)));
}

template <class Member>
auto NameOf(const Member& member) {
    return [&] { return fmt::format("{}.{}", member.owner->GetName(), member.name); };
}

/// `IsA`, with the commonest case first.
bool IsOf(const Object* self, const ClassInfo& owner) {
    return self && (&self->GetClass() == &owner || self->GetClass().IsA(owner));
}

Object* Self(lua_State* L, const ClassInfo& owner) {
    Object* self = ToObject(L, 1);
    if (IsOf(self, owner)) return self;
    throw Error("called on {}; call a method with a colon", DescribeValue(L, 1));
}

[[gnu::noinline]] int ReadAnyField(lua_State* L, const FieldInfo& field) {
    return Protected(L, NameOf(field), [&] {
        Object* self = field.isStatic ? nullptr : Self(L, *field.owner);
        if (const void* address = field.AddressIn(self)) {
            Push(L, *field.type, address);
        } else {
            const Slot value(*field.type);
            field.getter(self, nullptr, value.Get());
            Push(L, *field.type, value.Get());
        }
        return 1;
    });
}

int SetField(lua_State* L) {
    const FieldInfo& field = *Upvalue<FieldInfo>(L);
    return Protected(L, NameOf(field), [&] {
        Object* self = field.isStatic ? nullptr : Self(L, *field.owner);
        const Slot value(*field.type);
        if (!Read(L, 2, *field.type, value.Get())) {
            throw Error("expected {}, got {}", field.type->GetName(), DescribeValue(L, 2));
        }
        field.Set(self, value.Get());
        return 0;
    });
}

bool IsOut(const Signature& signature, size_t parameter) {
    return signature.outMask >> parameter & 1;
}

bool MayBeLeftOut(const Type& type) {
    using enum Type::Kind;
    return type.kind == Object || type.kind == Delegate || type.kind == Optional || type.kind == Value;
}

/// One try at calling one overload with the values from `first` to the top of the stack.
class Attempt {
public:
    explicit Attempt(const MethodInfo& method) : _method(method), _parameters(method.signature->parameters) {}
    ~Attempt() { std::destroy_n(_slots, _made); }

    /// When `lenient`, objects and callbacks at the end may be left out rather than given as nil.
    bool ReadArguments(lua_State* L, int first, bool lenient) {
        const int top = lua_gettop(L);
        const size_t firstDefault = _parameters.size() - _method.defaults.size();
        int next = first;
        for (size_t i = 0; i < _parameters.size(); ++i) {
            const Type& type = *_parameters[i];
            _args[i] = std::construct_at(_slots + i, type)->Get();
            ++_made;
            if (IsOut(*_method.signature, i)) continue;

            const int index = next++;
            if (i >= firstDefault && lua_isnoneornil(L, index)) {
                type.assign(_args[i], _method.defaults[i - firstDefault].get());
            } else if (index > top ? !(lenient && MayBeLeftOut(type)) : !Read(L, index, type, _args[i])) {
                return false;
            }
        }
        return next > top;
    }

    int Call(lua_State* L, Object* self) {
        const Type* resultType = _method.signature->result;
        Slot result;
        _method.invoke(self, _args, resultType ? result.Make(*resultType) : nullptr);

        int count = resultType ? 1 : 0;
        if (resultType) Push(L, *resultType, result.Get());
        for (size_t i = 0; _method.signature->outMask >> i; ++i) {
            if (!IsOut(*_method.signature, i)) continue;
            Push(L, *_parameters[i], _args[i]);
            ++count;
        }
        return count;
    }

private:
    const MethodInfo& _method;
    std::span<const Type* const> _parameters;
    // Only as many slots as the overload has parameters are ever made, which is half the cost of a call.
    union {
        Slot _slots[maxParameters];
    };
    size_t _made = 0;
    void* _args[maxParameters];
};

[[noreturn]] void ThrowMismatch(lua_State* L, int first, const MethodInfo* const* overloads) {
    std::vector<std::string> expected;
    for (; *overloads; ++overloads) {
        const Signature& signature = *(*overloads)->signature;
        std::vector<std::string> names;
        for (size_t i = 0; i < signature.parameters.size(); ++i) {
            if (!IsOut(signature, i)) names.push_back(signature.parameters[i]->GetName());
        }
        expected.push_back(fmt::format("({})", fmt::join(names, ", ")));
    }
    std::vector<std::string> given;
    for (int index = first; index <= lua_gettop(L); ++index) given.push_back(DescribeValue(L, index));
    throw Error("expected {}, got ({})", fmt::join(expected, " or "), fmt::join(given, ", "));
}

/// The upvalue is the list of overloads, ended by null.
[[gnu::noinline]] int CallMethod(lua_State* L) {
    const MethodInfo* const* overloads = Upvalue<const MethodInfo*>(L);
    const MethodInfo& any = *overloads[0];
    return Protected(L, NameOf(any), [&] {
        Object* self = any.role == Role::Method ? Self(L, *any.owner) : nullptr;
        // A constructor gets the class's table first.
        const int first = any.role == Role::Function ? 1 : 2;
        for (const bool lenient : {false, true}) {
            for (const MethodInfo* const* overload = overloads; *overload; ++overload) {
                Attempt attempt(**overload);
                if (attempt.ReadArguments(L, first, lenient)) return attempt.Call(L, self);
            }
        }
        ThrowMismatch(L, first, overloads);
    });
}

/// The short way to a method of numbers and booleans, which need no making or releasing, for each count of parameters.
/// Whatever does not fit at once takes the long way, with its defaults and its messages, which reads the overloads from
/// the upvalue.
template <int count>
[[gnu::noinline]] int CallScalarMethod(lua_State* L, const MethodInfo& method) {
    const Signature& signature = *method.signature;
    Object* self = ToObject(L, 1);
    if (!IsOf(self, *method.owner) || lua_gettop(L) != count + 1) return CallMethod(L);

    double numbers[count + 1];
    for (int i = 0; i < count; ++i) {
        if (!ReadAsNumber(L, i + 2, *signature.parameters[i], numbers[i])) return CallMethod(L);
    }
    double result = 0;
    const bool fits =
        Protected(L, NameOf(method), [&] { return method.callWithNumbers(method.invoke, self, numbers, &result); });
    if (!fits) return CallMethod(L);
    if (!signature.result) return 0;
    PushAsType(L, *signature.result, result);
    return 1;
}

template <int count>
int CallScalarMethodOfUpvalue(lua_State* L) {
    return CallScalarMethod<count>(L, **Upvalue<const MethodInfo*>(L));
}

/// How many methods of `count` parameters get entries: fewer for the longer lists, which are rarer.
constexpr size_t EntriesFor(int count) {
    return count < 2 ? 1024 : count < 5 ? 512 >> (count - 2) : 64;
}

template <int count>
using MethodEntries = Entries<MethodInfo, EntriesFor(count), CallScalarMethod<count>>;

struct ScalarCaller {
    lua_CFunction (*find)(const MethodInfo& method);
    lua_CFunction ofUpvalue;
};

template <int... counts>
constexpr auto ScalarCallers(std::integer_sequence<int, counts...>) {
    return std::array<ScalarCaller, sizeof...(counts)>{
        ScalarCaller{MethodEntries<counts>::Find, CallScalarMethodOfUpvalue<counts>}...};
}

/// The function to push with the method's overloads as its upvalue.
lua_CFunction CallerOf(const MethodInfo& method) {
    static constexpr auto callers = ScalarCallers(std::make_integer_sequence<int, maxParameters + 1>());
    if (!method.callWithNumbers || method.role != Role::Method) return CallMethod;
    const ScalarCaller& caller = callers[method.signature->parameters.size()];
    const lua_CFunction entry = caller.find(method);
    return entry ? entry : caller.ofUpvalue;
}

/// Pushes a table from name to function.
void PushMethods(lua_State* L, const ClassInfo& info, Role role) {
    std::map<std::string_view, std::vector<const MethodInfo*>> byName;
    for (const MethodInfo& method : info.GetMethods()) {
        if (method.signature->parameters.size() > maxParameters) {
            throw Error("{} has too many parameters", NameOf(method)());
        }
        if (method.role == role) byName[method.name].push_back(&method);
    }

    lua_createtable(L, 0, static_cast<int>(byName.size()));
    for (auto& [name, overloads] : byName) {
        overloads.push_back(nullptr);
        PushString(L, name);
        void* list = lua_newuserdata(L, std::span(overloads).size_bytes());
        std::ranges::copy(overloads, static_cast<const MethodInfo**>(list));
        lua_pushcclosure(L, CallerOf(*overloads.front()), 1);
        lua_rawset(L, -3);
    }
}

/// Pushes a number or a boolean of `self`, which is the short way; false when it is not that.
bool ReadScalarField(lua_State* L, const FieldInfo& field, Object* self) {
    if (!field.readNumber || !IsOf(self, *field.owner)) return false;
    PushAsType(L, *field.type, field.readNumber(field.locate, self));
    return true;
}

/// Numbers and booleans in the object take the short way; the rest, the long way with its messages.
[[gnu::noinline]] int ReadField(lua_State* L, const FieldInfo& field) {
    return field.readNumber && ReadScalarField(L, field, ToObject(L, 1)) ? 1 : ReadAnyField(L, field);
}

int ReadFieldOfUpvalue(lua_State* L) {
    return ReadField(L, *Upvalue<FieldInfo>(L));
}

void PushReader(lua_State* L, const FieldInfo& field) {
    if (const lua_CFunction entry = Entries<FieldInfo, 2048, ReadField>::Find(field))
        return lua_pushcfunction(L, entry);
    PushAddress(L, &field);
    lua_pushcclosure(L, ReadFieldOfUpvalue, 1);
}

/// The look-up of an instance's members in C, which the prelude uses while the JIT is off: with nothing to compile,
/// it is the short way. It finds a member by the address of its name, for Lua keeps one string for each text.
///
/// Its upvalues are this index, which its entry reads without the upvalue while entries last; a table with the methods
/// in the index's order, and with each member's name as a key so that the addresses stay those of live strings; and
/// what the prelude's refusal takes: the class's name and setters. The class's look-up has a fifth: the metatable that
/// the tables of instances' own methods share.
class MemberIndex {
public:
    struct Slot {
        const void* name = nullptr;
        /// From 1 in the table of methods, or 0 for a field.
        int method = 0;
        const FieldInfo* field = nullptr;
    };

    /// Makes the index in a new userdata, with room for twice the members. It needs no `__gc`.
    static MemberIndex& Push(lua_State* L, size_t members) {
        size_t capacity = 4;
        while (capacity < 2 * members) capacity *= 2;
        void* memory = lua_newuserdata(L, sizeof(MemberIndex) + capacity * sizeof(Slot));
        auto& index = *::new (memory) MemberIndex(capacity - 1, RuntimeOf(L).GetOwnMethods());
        std::uninitialized_default_construct_n(index.Slots(), capacity);
        return index;
    }

    /// Keeps the first member of each name.
    void Add(const Slot& slot) {
        Slot& place = Place(slot.name);
        if (!place.name) place = slot;
    }

    const Slot* Find(const void* name) const {
        const Slot& place = Place(name);
        return place.name ? &place : nullptr;
    }

    /// The runtime's, which outlives the state.
    PointerMap& ownMethods;

private:
    MemberIndex(size_t mask, PointerMap& ownMethods) : ownMethods(ownMethods), _mask(mask) {}

    Slot* Slots() const { return reinterpret_cast<Slot*>(const_cast<MemberIndex*>(this) + 1); }

    Slot& Place(const void* name) const {
        // Strings lie at least 16 bytes apart; the multiplier spreads what is left over the high bits.
        size_t at = (reinterpret_cast<uintptr_t>(name) >> 4) * 0x9E3779B97F4A7C15u >> 40;
        for (;; ++at) {
            Slot& slot = Slots()[at & _mask];
            if (!slot.name || slot.name == name) return slot;
        }
    }

    size_t _mask;
};

[[gnu::noinline]] int RefuseToRead(lua_State* L) {
    PushFixed(L, Fixed::Refuse);
    lua_pushvalue(L, lua_upvalueindex(3));
    lua_pushvalue(L, 2);
    lua_pushvalue(L, lua_upvalueindex(4));
    lua_pushliteral(L, "cannot be read");
    lua_call(L, 4, 0);
    return 0;
}

// While the JIT is off, an instance whose methods are called often gets a metatable of its own. Its `__index` is a
// table of the methods asked of that instance, where the interpreter finds a method as in any table, without calling a
// function. What the table lacks, the class's look-up serves through the table's metatable, which the class's tables
// share. It finds the instance's memory by the table's address; the instance itself is in the table, under the table,
// which no script can reach. Turning the JIT on gives each such instance its class's metatable back, which compiled
// code expects.

/// Making the two tables costs about as much as 40 calls save, which an instance that is called only a few times never
/// earns back.
constexpr uint32_t methodLookUpsBeforeOwnMetatable = 16;

/// Gives the instance at 1, whose memory is `box`, a metatable of its own, with the method at the top, which its key at
/// 2 has found.
[[gnu::noinline]] void GiveOwnMetatable(lua_State* L, const MemberIndex& index, Box& box) {
    box.methodLookUps = 0;
    const int method = lua_gettop(L);
    if (!lua_getmetatable(L, 1)) return;
    const int metatable = method + 1;
    // Only a script that calls the class's look-up by hand can bring an instance here that has its own already.
    lua_pushliteral(L, "__index");
    lua_rawget(L, metatable);
    const bool isOwn = lua_istable(L, -1);
    lua_pop(L, 1);
    if (isOwn) return lua_settop(L, method);

    lua_createtable(L, 0, 2);
    const int methods = metatable + 1;
    lua_pushvalue(L, 2);
    lua_pushvalue(L, method);
    lua_rawset(L, methods);
    lua_pushvalue(L, methods);
    lua_pushvalue(L, 1);
    lua_rawset(L, methods);
    lua_pushvalue(L, lua_upvalueindex(5));
    lua_setmetatable(L, methods);

    lua_createtable(L, 0, 8);
    const int own = methods + 1;
    for (lua_pushnil(L); lua_next(L, metatable); lua_pop(L, 1)) {
        lua_pushvalue(L, -2);
        lua_pushvalue(L, -2);
        lua_rawset(L, own);
    }
    lua_pushliteral(L, "__index");
    lua_pushvalue(L, methods);
    lua_rawset(L, own);

    PushFixed(L, Fixed::OwnMetatables);
    lua_pushvalue(L, 1);
    lua_pushvalue(L, metatable);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    // A table from an earlier time off may still be known by this memory.
    if (box.ownMethods) index.ownMethods.Remove(box.ownMethods, &box);
    box.ownMethods = lua_topointer(L, methods);
    index.ownMethods.Set(box.ownMethods, &box);
    lua_setmetatable(L, 1);
    lua_settop(L, method);
}

/// The `__index` of the class's metatable.
[[gnu::noinline]] int LookUpMember(lua_State* L, const MemberIndex& index) {
    const MemberIndex::Slot* slot = index.Find(lua_topointer(L, 2));
    if (!slot) return RefuseToRead(L);
    if (!slot->method) return ReadField(L, *slot->field);
    lua_rawgeti(L, lua_upvalueindex(2), slot->method);
    if (Box* box = ToBox(L, 1); box && ++box->methodLookUps == methodLookUpsBeforeOwnMetatable) {
        GiveOwnMetatable(L, index, *box);
    }
    return 1;
}

/// The `__index` of the metatable that the tables of instances' own methods share. It adds each method that it finds
/// to the table at 1, and reads a field of the instance of that table.
[[gnu::noinline]] int LookUpOwnMember(lua_State* L, const MemberIndex& index) {
    const MemberIndex::Slot* slot = index.Find(lua_topointer(L, 2));
    if (!slot) return RefuseToRead(L);
    if (slot->method) {
        lua_rawgeti(L, lua_upvalueindex(2), slot->method);
        lua_pushvalue(L, 2);
        lua_pushvalue(L, -2);
        lua_rawset(L, 1);
        return 1;
    }
    const FieldInfo& field = *slot->field;
    if (const auto* box = static_cast<const Box*>(index.ownMethods.Find(lua_topointer(L, 1)))) {
        if (ReadScalarField(L, field, box->object.GetObject())) return 1;
    }
    lua_pushvalue(L, 1);
    lua_rawget(L, 1);
    lua_replace(L, 1);
    return ReadField(L, field);
}

template <int (*lookUp)(lua_State*, const MemberIndex&)>
int LookUpOfUpvalue(lua_State* L) {
    return lookUp(L, *Upvalue<MemberIndex>(L));
}

/// Pushes `lookUp` for `index`, with the upvalues from the top `count` values of the stack. An index lasts as long as
/// its Lua state, which keeps every metatable that it made, and its entry goes free once the state has closed.
template <int (*lookUp)(lua_State*, const MemberIndex&)>
void PushLookUp(lua_State* L, const MemberIndex& index, int count) {
    using LookUps = Entries<MemberIndex, 1024, lookUp>;
    const lua_CFunction entry = LookUps::Find(index);
    if (entry) RuntimeOf(L).AfterClose([at = &index] { LookUps::Release(*at); });
    lua_pushcclosure(L, entry ? entry : LookUpOfUpvalue<lookUp>, count);
}

/// Pushes the look-up in C of the instances of `info`, whose name, methods, getters and setters are on the top of the
/// stack, as `PushMembers` pushed them. It serves the members of those tables, and so the same ones as the prelude's.
void PushLookUpInC(lua_State* L, const ClassInfo& info) {
    const int setters = lua_gettop(L), getters = setters - 1, methods = setters - 2, name = setters - 3;
    MemberIndex& index = MemberIndex::Push(L, info.GetMethods().size() + info.GetFields().size());
    const int at = lua_gettop(L);
    lua_newtable(L);
    const int kept = lua_gettop(L);
    int methodCount = 0;
    // Methods first: a name that is both is a method, as in the prelude's look-up.
    for (const int members : {methods, getters}) {
        for (lua_pushnil(L); lua_next(L, members); lua_pop(L, 1)) {
            const void* key = lua_topointer(L, -2);
            if (index.Find(key)) continue;
            lua_pushvalue(L, -2);
            lua_pushboolean(L, true);
            lua_rawset(L, kept);
            if (members == getters) {
                index.Add({key, 0, info.FindField(lua_tostring(L, -2))});
                continue;
            }
            lua_pushvalue(L, -1);
            lua_rawseti(L, kept, ++methodCount);
            index.Add({key, methodCount, nullptr});
        }
    }
    lua_pushvalue(L, name);
    lua_pushvalue(L, setters);

    lua_createtable(L, 0, 1);
    lua_pushliteral(L, "__index");
    for (int i = at; i < at + 4; ++i) lua_pushvalue(L, i);
    PushLookUp<LookUpOwnMember>(L, index, 4);
    lua_rawset(L, -3);
    PushLookUp<LookUpMember>(L, index, 5);
}

/// Pushes a table from name to the function that reads or writes that field, as `pushAccessor` pushes it.
template <class PushAccessor>
void PushAccessors(lua_State* L, const ClassInfo& info, bool isStatic, Access access, PushAccessor pushAccessor) {
    lua_newtable(L);
    for (const FieldInfo& field : info.GetFields()) {
        if (field.isStatic != isStatic || !field.Allows(access)) continue;
        PushString(L, field.name);
        pushAccessor(field);
        lua_rawset(L, -3);
    }
}

/// Pushes the four values that the prelude's makers take first: the name, the methods, the getters and the setters.
void PushMembers(lua_State* L, const ClassInfo& info, bool isStatic) {
    PushString(L, info.GetName());
    PushMethods(L, info, isStatic ? Role::Function : Role::Method);
    PushAccessors(L, info, isStatic, Access::ReadOnly, [&](const FieldInfo& field) { PushReader(L, field); });
    PushAccessors(L, info, isStatic, Access::WriteOnly, [&](const FieldInfo& field) {
        PushAddress(L, &field);
        lua_pushcclosure(L, SetField, 1);
    });
}

void PushClassTable(lua_State* L, const ClassInfo& info) {
    PushFixed(L, Fixed::MakeClassTable);
    PushMembers(L, info, true);
    PushMethods(L, info, Role::Constructor);
    lua_call(L, 5, 1);

    PushFixed(L, Fixed::Classes);
    lua_pushvalue(L, -2);
    PushAddress(L, &info);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

void PushEnumTable(lua_State* L, const EnumInfo& info) {
    PushFixed(L, Fixed::MakeEnumTable);
    PushString(L, info.GetName());
    lua_newtable(L);
    for (const auto& [name, value] : info.GetEntries()) {
        PushString(L, name);
        lua_pushinteger(L, value);
        lua_rawset(L, -3);
    }
    lua_call(L, 2, 1);
}

}  // namespace

void PushInstanceMetatable(lua_State* L, const ClassInfo& info) {
    PushFixed(L, Fixed::Metatables);
    PushAddress(L, &info);
    lua_rawget(L, -2);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        if (&info == &ClassOf<CollectionView>()) {
            PushViewMetatable(L);
        } else {
            PushFixed(L, Fixed::MakeInstanceMetatable);
            PushMembers(L, info, false);
            PushLookUpInC(L, info);
            PushCompiledMembers(L, info, false);
            lua_call(L, 7, 1);
        }
        lua_pushcfunction(L, ReleaseObject);
        lua_setfield(L, -2, "__gc");
        PushString(L, info.GetName());
        lua_setfield(L, -2, "__metatable");

        PushAddress(L, &info);
        lua_pushvalue(L, -2);
        lua_rawset(L, -4);
    }
    lua_remove(L, -2);
}

void PushBinding(lua_State* L, const Binding& binding) {
    if (binding.classInfo) {
        PushClassTable(L, *binding.classInfo);
    } else {
        PushEnumTable(L, *binding.enumInfo);
    }
}

}  // namespace ringside
