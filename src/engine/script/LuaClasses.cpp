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

/// An entry's C function, which in a checked build verifies that it pushes exactly the results that it gives, as
/// `Protected` does for the long ways.
template <class Target, int (*serve)(lua_State* L, const Target& target)>
int Balanced(lua_State* L, const Target& target) {
    if constexpr (!Checked::kEnabled) {
        return serve(L, target);
    } else {
        const int top = lua_gettop(L);
        const int results = serve(L, target);
        RINGSIDE_CHECK(lua_gettop(L) == top + results,
                       "a member's entry left {} values on the Lua stack for {} results", lua_gettop(L) - top, results);
        return results;
    }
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
            const AsPlain plain(L, field.readNumber != nullptr);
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
                if (!attempt.ReadArguments(L, first, lenient)) continue;
                const AsPlain plain(L, (*overload)->isPlain);
                return attempt.Call(L, self);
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
    bool fits = false;
    Protected(L, NameOf(method), [&] {
        const AsPlain plain(L, method.isPlain);
        fits = method.callWithNumbers(method.invoke, self, numbers, &result);
        return 0;
    });
    if (!fits) return CallMethod(L);
    if (!signature.result) return 0;
    PushAsType(L, *signature.result, result);
    return 1;
}

template <int count>
int CallScalarMethodOfUpvalue(lua_State* L) {
    return Balanced<MethodInfo, CallScalarMethod<count>>(L, **Upvalue<const MethodInfo*>(L));
}

/// How many methods of `count` parameters get entries: fewer for the longer lists, which are rarer.
constexpr size_t EntriesFor(int count) {
    return count < 2 ? 1024 : count < 5 ? 512 >> (count - 2) : 64;
}

template <int count>
using MethodEntries = Entries<MethodInfo, EntriesFor(count), Balanced<MethodInfo, CallScalarMethod<count>>>;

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

/// Pushes the function that calls `overloads`, with their list as its upvalue.
void PushCaller(lua_State* L, const std::vector<const MethodInfo*>& overloads) {
    for (const MethodInfo* method : overloads) {
        if (method->signature->parameters.size() > maxParameters) {
            throw Error("{} has too many parameters", NameOf(*method)());
        }
    }
    const size_t size = (overloads.size() + 1) * sizeof(const MethodInfo*);
    auto* list = static_cast<const MethodInfo**>(lua_newuserdata(L, size));
    std::ranges::copy(overloads, list);
    list[overloads.size()] = nullptr;
    lua_pushcclosure(L, CallerOf(*overloads.front()), 1);
}

/// Pushes a number or a boolean in `self`, which is the short way; false when it is not that. A property's getter may
/// throw, and so takes the long way, whose errors name the member.
bool ReadScalarField(lua_State* L, const FieldInfo& field, Object* self) {
    if (!field.readNumber || !field.locate || !IsOf(self, *field.owner)) return false;
    PushAsType(L, *field.type, field.readNumber(field.locate, self));
    return true;
}

/// Numbers and booleans in the object take the short way; the rest, the long way with its messages.
[[gnu::noinline]] int ReadField(lua_State* L, const FieldInfo& field) {
    return field.readNumber && ReadScalarField(L, field, ToObject(L, 1)) ? 1 : ReadAnyField(L, field);
}

int ReadFieldOfUpvalue(lua_State* L) {
    return Balanced<FieldInfo, ReadField>(L, *Upvalue<FieldInfo>(L));
}

void PushReader(lua_State* L, const FieldInfo& field) {
    if (const lua_CFunction entry = Entries<FieldInfo, 2048, Balanced<FieldInfo, ReadField>>::Find(field))
        return lua_pushcfunction(L, entry);
    PushAddress(L, &field);
    lua_pushcclosure(L, ReadFieldOfUpvalue, 1);
}

/// The look-up of an instance's members in C, which the prelude uses while the JIT is off: with nothing to compile,
/// it is the short way. It finds a member by the address of its name, for Lua keeps one string for each text.
///
/// Its upvalues are this index, which its entry reads without the upvalue while entries last; a table with the methods
/// in the index's order, and with each member's name as a key so that the addresses stay those of live strings; and
/// what the prelude's refusal takes: the class's name and setters.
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
        auto& index = *::new (memory) MemberIndex(capacity - 1);
        std::uninitialized_default_construct_n(index.Slots(), capacity);
        return index;
    }

    void Add(const Slot& slot) { Place(slot.name) = slot; }

    const Slot* Find(const void* name) const {
        const Slot& place = Place(name);
        return place.name ? &place : nullptr;
    }

private:
    explicit MemberIndex(size_t mask) : _mask(mask) {}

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

/// The `__index` of the class's metatable while the JIT is off.
[[gnu::noinline]] int LookUpMember(lua_State* L, const MemberIndex& index) {
    const MemberIndex::Slot* slot = index.Find(lua_topointer(L, 2));
    if (!slot) return RefuseToRead(L);
    if (!slot->method) return ReadField(L, *slot->field);
    lua_rawgeti(L, lua_upvalueindex(2), slot->method);
    return 1;
}

int LookUpOfUpvalue(lua_State* L) {
    return Balanced<MemberIndex, LookUpMember>(L, *Upvalue<MemberIndex>(L));
}

/// Pushes the look-up for `index`, with the upvalues from the top four values of the stack. An index lasts as long as
/// its Lua state, which keeps every metatable that it made, and its entry goes free once the state has closed.
void PushLookUp(lua_State* L, const MemberIndex& index) {
    using LookUps = Entries<MemberIndex, 1024, Balanced<MemberIndex, LookUpMember>>;
    const lua_CFunction entry = LookUps::Find(index);
    if (entry) RuntimeOf(L).AfterClose([at = &index] { LookUps::Release(*at); });
    lua_pushcclosure(L, entry ? entry : LookUpOfUpvalue, 4);
}

/// Sets `table[name]` to the value on top of the stack, and pops it.
void SetMember(lua_State* L, int table, int name) {
    lua_pushvalue(L, name);
    lua_insert(L, -2);
    lua_rawset(L, table);
}

/// The places of what `PushMembers` pushes, in order.
enum MemberTable { Name, Methods, Getters, Setters, PlainMethods, PlainFields, Constructors, LookUpInC };

/// How many values `PushMembers` pushes for the members of instances, and for those of the class itself.
constexpr int instanceMemberValues = LookUpInC + 1, classMemberValues = LookUpInC;

/// Pushes, from the class's one table of members, every way by which scripts reach the members of its instances or
/// of the class itself: the name, then tables from name to the methods, the getters, the setters, how compiled code
/// reaches the plain methods and fields, and the constructors; last, for instances, the look-up in C, which serves
/// the same members as the getters and methods.
void PushMembers(lua_State* L, const ClassInfo& info, bool isStatic) {
    const int first = lua_gettop(L) + 1;
    const auto at = [&](MemberTable table) { return first + table; };
    PushString(L, info.GetName());
    for (int table = Methods; table <= Constructors; ++table) lua_newtable(L);

    const size_t members = std::ranges::count(info.GetMembers(), isStatic, &MemberInfo::isStatic);
    MemberIndex* index = isStatic ? nullptr : &MemberIndex::Push(L, members);
    lua_newtable(L);
    const int kept = lua_gettop(L);
    int methodCount = 0;

    for (const MemberInfo& member : info.GetMembers()) {
        if (member.isStatic != isStatic) continue;
        PushString(L, member.name);
        const int name = lua_gettop(L);
        const void* key = lua_topointer(L, name);
        if (!member.overloads.empty()) {
            PushCaller(L, member.overloads);
            lua_pushvalue(L, -1);
            lua_rawseti(L, kept, ++methodCount);
            SetMember(L, at(member.IsConstructor() ? Constructors : Methods), name);
            if (index) index->Add({key, methodCount, nullptr});
        } else if (const FieldInfo* readable = member.Readable(); index && readable) {
            index->Add({key, 0, readable});
        }
        if (const FieldInfo* readable = member.Readable()) {
            PushReader(L, *readable);
            SetMember(L, at(Getters), name);
        }
        if (const FieldInfo* writable = member.Writable()) {
            PushAddress(L, writable);
            lua_pushcclosure(L, SetField, 1);
            SetMember(L, at(Setters), name);
        }
        if (member.plainMethod) {
            PushPlainMethod(L, *member.plainMethod);
            SetMember(L, at(PlainMethods), name);
        } else if (member.plainField) {
            PushPlainField(L, *member.plainField);
            SetMember(L, at(PlainFields), name);
        }
        lua_pushboolean(L, true);
        lua_rawset(L, kept);
    }

    if (!index) {
        lua_pop(L, 1);
        return;
    }
    // The index and the kept table become the look-up's first upvalues, and it takes their place on the stack.
    lua_pushvalue(L, at(Name));
    lua_pushvalue(L, at(Setters));
    PushLookUp(L, *index);
}

void PushClassTable(lua_State* L, const ClassInfo& info) {
    PushFixed(L, Fixed::MakeClassTable);
    PushMembers(L, info, true);
    lua_call(L, classMemberValues, 1);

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
            lua_call(L, instanceMemberValues, 1);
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
