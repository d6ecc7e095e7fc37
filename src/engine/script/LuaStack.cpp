/*
 * Moves values between C++ and the Lua stack by their runtime Type, and turns the outcome of calls
 * into values, messages and log entries. Push and Read switch on the kind and call themselves
 * again for the elements of arrays, maps, records and optionals. Push leaves one value on the
 * stack; Read tells by its result whether the Lua value fits, and may have stored a part when it
 * does not. An object goes to Lua as a userdata box that is looked up by address, so that pushing
 * it again gives the same Lua value.
 */
#include "engine/script/LuaStack.h"

#include "engine/core/Application.h"

namespace ringside {
namespace {

using Kind = Type::Kind;

using detail::As;

void PushObject(lua_State* L, Object* object) {
    if (!object) return lua_pushnil(L);
    if (object->GetClass().IsA(ClassOf<LuaHandle>())) return static_cast<LuaHandle*>(object)->GetReference().Push(L);

    PushFixed(L, Fixed::Objects);
    PushAddress(L, object);
    lua_rawget(L, -2);
    if (lua_isnil(L, -1)) {
        // Any allocation may run finalisers that drop the last other reference.
        const RefBase kept(object);
        lua_pop(L, 1);
        // Lua runs no C++ destructors, so the reference that this box holds is dropped by
        // ReleaseObject.
        void* box = ::new (lua_newuserdata(L, sizeof(Box))) Box{.object = kept};
        RuntimeOf(L).GetCompiledCalls().boxes.insert(box);
        PushInstanceMetatable(L, object->GetClass());
        lua_setmetatable(L, -2);
        // Records the box under the object's address: with address and box pushed, the table is at
        // -4. The next push of the object then finds this box.
        PushAddress(L, object);
        lua_pushvalue(L, -2);
        lua_rawset(L, -4);
    }
    lua_remove(L, -2);
}

// Nil gives an empty reference and fits. A table or a function is wrapped only where exactly
// LuaTable or LuaFunction is wanted; a parameter of a base class such as Object refuses them. On
// false, `object` may already hold an object of the wrong class.
bool ReadObject(lua_State* L, int index, const ClassInfo& wanted, RefBase& object) {
    switch (lua_type(L, index)) {
        case LUA_TNIL: object = RefBase(); return true;
        case LUA_TUSERDATA: object = RefBase(ToObject(L, index)); break;
        case LUA_TTABLE:
            if (&wanted != &ClassOf<LuaTable>()) return false;
            object = New<LuaTable>(L, index);
            break;
        case LUA_TFUNCTION:
        case LUA_TTHREAD:
            if (&wanted != &ClassOf<LuaFunction>()) return false;
            object = New<LuaFunction>(L, index);
            break;
        default: return false;
    }
    return object.GetObject() && object.GetObject()->GetClass().IsA(wanted);
}

/// A vector, a rotation or a colour: a table with one number under each letter of `keys`.
struct Tuple {
    std::string_view keys;
    /// Components after these may be left out.
    size_t required;
    Fixed metatable;
};

Tuple TupleOf(Kind kind) {
    switch (kind) {
        case Kind::Vector2: return {"xy", 2, Fixed::Vector2};
        // Two of three are required, so {x = 1, y = 2} also reads as a Vector3 and leaves z as it
        // was.
        case Kind::Vector3: return {"xyz", 2, Fixed::Vector3};
        case Kind::Vector4: return {"xyzw", 4, Fixed::End};
        case Kind::Quaternion: return {"xyzw", 4, Fixed::Quaternion};
        default: return {"rgba", 3, Fixed::Color};
    }
}

// PushTuple and ReadTuple treat the components as an array of floats in the order of `keys`.
static_assert(offsetof(Quaternion, x) == 0 && offsetof(Quaternion, w) == 3 * sizeof(float));

void PushTuple(lua_State* L, const Tuple& tuple, const float* numbers) {
    lua_createtable(L, 0, static_cast<int>(tuple.keys.size()));
    for (size_t i = 0; i < tuple.keys.size(); ++i) {
        lua_pushlstring(L, &tuple.keys[i], 1);
        lua_pushnumber(L, numbers[i]);
        lua_rawset(L, -3);
    }
    if (tuple.metatable == Fixed::End) return;
    PushFixed(L, tuple.metatable);
    lua_setmetatable(L, -2);
}

bool ReadTuple(lua_State* L, int index, const Tuple& tuple, float* numbers) {
    if (!lua_istable(L, index)) return false;
    for (size_t i = 0; i < tuple.keys.size(); ++i) {
        lua_pushlstring(L, &tuple.keys[i], 1);
        // Needs an absolute index: with the key pushed, -1 would name the key. The read is raw, so
        // metatables add no components.
        lua_rawget(L, index);
        const int type = lua_type(L, -1);
        if (type == LUA_TNUMBER) numbers[i] = static_cast<float>(lua_tonumber(L, -1));
        lua_pop(L, 1);
        // For a colour {r = 1, g = 0, b = 0} the nil comes at i = 3, which is not below
        // `required`, so it passes and `numbers[3]` keeps its value. Any other type fails, a
        // numeric string included.
        if (type != LUA_TNUMBER && (type != LUA_TNIL || i < tuple.required)) return false;
    }
    return true;
}

bool HasMetatable(lua_State* L, int index, Fixed metatable) {
    if (!lua_getmetatable(L, index)) return false;
    PushFixed(L, metatable);
    const bool same = lua_rawequal(L, -1, -2);
    lua_pop(L, 2);
    return same;
}

template <class T>
bool ReadAlternative(lua_State* L, int index, Value& value) {
    return Read(L, index, typeOf<T>, &value.emplace<T>());
}

bool ReadValue(lua_State* L, int index, Value& value) {
    switch (lua_type(L, index)) {
        case LUA_TBOOLEAN: return ReadAlternative<bool>(L, index, value);
        case LUA_TNUMBER: return ReadAlternative<double>(L, index, value);
        case LUA_TSTRING: return ReadAlternative<std::string>(L, index, value);
        case LUA_TUSERDATA: return ReadAlternative<Ref<Object>>(L, index, value);
        case LUA_TFUNCTION:
        case LUA_TTHREAD: value = Ref<Object>(New<LuaFunction>(L, index)); return true;
        case LUA_TTABLE:
            // The metatable alone tells a vector from a table that has such keys. A Vector4 is
            // pushed without one and so comes back as a LuaTable.
            if (HasMetatable(L, index, Fixed::Vector2)) return ReadAlternative<Vector2>(L, index, value);
            if (HasMetatable(L, index, Fixed::Vector3)) return ReadAlternative<Vector3>(L, index, value);
            if (HasMetatable(L, index, Fixed::Quaternion)) return ReadAlternative<Quaternion>(L, index, value);
            if (HasMetatable(L, index, Fixed::Color)) return ReadAlternative<Color>(L, index, value);
            value = Ref<Object>(New<LuaTable>(L, index));
            return true;
        // Nil is an empty Value; any other type left here, such as light userdata, empties the
        // value too but does not fit.
        default: value = {}; return lua_isnil(L, index);
    }
}

/// Reads the value on top of the stack and pops it.
bool ReadTop(lua_State* L, const Type& type, void* value) {
    const bool fits = Read(L, lua_gettop(L), type, value);
    lua_pop(L, 1);
    return fits;
}

void PushRecord(lua_State* L, const ClassInfo& info, const void* record) {
    lua_createtable(L, 0, static_cast<int>(info.GetFields().size()));
    for (const FieldInfo& field : info.GetFields()) {
        if (field.isStatic || !field.Allows(Access::ReadOnly)) continue;
        const Slot member(*field.type);
        field.Get(const_cast<void*>(record), member.Get());
        PushString(L, field.name);
        Push(L, *field.type, member.Get());
        lua_rawset(L, -3);
    }
}

// Fields that the table lacks keep what the record had, and keys that match no field are passed
// over. After a misfit, the fields before it are already set.
bool ReadRecord(lua_State* L, int index, const ClassInfo& info, void* record) {
    if (!lua_istable(L, index)) return false;
    for (const FieldInfo& field : info.GetFields()) {
        if (field.isStatic || !field.Allows(Access::WriteOnly)) continue;
        PushString(L, field.name);
        lua_rawget(L, index);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            continue;
        }
        const Slot member(*field.type);
        if (!ReadTop(L, *field.type, member.Get())) return false;
        field.Set(record, member.Get());
    }
    return true;
}

bool ReadArray(lua_State* L, int index, const Type& type, void* array) {
    if (!lua_istable(L, index)) return lua_isnil(L, index);
    // A table with holes can claim a length far beyond what it holds.
    constexpr size_t maxLength = 1 << 24;
    const size_t length = lua_objlen(L, index);
    if (length > maxLength) return false;
    // Sized first, so that each element is read in its place. A hole is read as nil, which is up
    // to the element's type: of {"a", nil, "c"} with length 3, a new array of strings gets "a", ""
    // and "c".
    type.sequence->resize(array, length);
    for (size_t i = 0; i < length; ++i) {
        lua_rawgeti(L, index, static_cast<int>(i + 1));
        if (!ReadTop(L, *type.element, type.sequence->at(array, i))) return false;
    }
    return true;
}

bool ReadMap(lua_State* L, int index, const Type& type, void* map) {
    if (!lua_istable(L, index)) return lua_isnil(L, index);
    for (lua_pushnil(L); lua_next(L, index);) {
        const Slot key(*type.key);
        // Read needs absolute positions: the key lies at `top - 1`, the value at `top`. The key
        // must not be changed while lua_next goes on, and the string case of Read never converts a
        // number in place.
        const int top = lua_gettop(L);
        if (!Read(L, top - 1, *type.key, key.Get()) || !Read(L, top, *type.element, type.map->insert(map, key.Get()))) {
            lua_pop(L, 2);
            return false;
        }
        lua_pop(L, 1);
    }
    return true;
}

bool ReadClass(lua_State* L, int index, const ClassInfo*& info) {
    // The table pushed here shifts relative indices, so `index` must be absolute. A value that is
    // no known class finds nil, which lua_touserdata turns into null.
    PushFixed(L, Fixed::Classes);
    lua_pushvalue(L, index);
    lua_rawget(L, -2);
    info = static_cast<const ClassInfo*>(lua_touserdata(L, -1));
    lua_pop(L, 2);
    return info != nullptr;
}

/// A scalar as a number; true is 1.
double LoadNumber(const Type& type, const void* value) {
    switch (type.kind) {
        case Type::Kind::Bool: return *static_cast<const bool*>(value) ? 1 : 0;
        case Type::Kind::Float: return *static_cast<const float*>(value);
        case Type::Kind::Double: return *static_cast<const double*>(value);
        default: return static_cast<double>(type.integer->load(value));
    }
}

/// Stores a number that a script gave in a scalar; anything but 0 is true. False for an integer out of range.
bool StoreNumber(double number, const Type& type, void* value) {
    switch (type.kind) {
        case Type::Kind::Bool: *static_cast<bool*>(value) = number != 0; return true;
        case Type::Kind::Float: *static_cast<float*>(value) = static_cast<float>(number); return true;
        case Type::Kind::Double: *static_cast<double*>(value) = number; return true;
        default: break;
    }
    // Fractions are cut off, as Lua's own library does.
    if (!type.integer->Holds(number)) return false;
    // So 2.9 is stored as 2 and -2.9 as -2. The range is tested first because casting a double
    // that int64_t cannot hold is undefined.
    type.integer->store(value, static_cast<int64_t>(number));
    return true;
}

void PushScalar(lua_State* L, const Type& type, const void* value) {
    PushAsType(L, type, LoadNumber(type, value));
}

bool ReadScalar(lua_State* L, int index, const Type& type, void* value) {
    double number = 0;
    return ReadAsNumber(L, index, type, number) && StoreNumber(number, type, value);
}

}  // namespace

LuaRuntime& RuntimeOf(lua_State* L) {
    // The registry is shared by all coroutines of a state, so any of them will do. The result is
    // not tested for null: Furnish must have filled this place before the first use.
    PushFixed(L, Fixed::Runtime);
    auto* runtime = static_cast<LuaRuntime*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return *runtime;
}

void Push(lua_State* L, const Type& type, const void* value) {
    switch (type.kind) {
        case Kind::Bool:
        case Kind::Integer:
        case Kind::Enum:
        case Kind::Float:
        case Kind::Double: return PushScalar(L, type, value);
        case Kind::String: return PushString(L, As<std::string>(value));
        case Kind::Vector2:
        case Kind::Vector3:
        case Kind::Vector4:
        case Kind::Quaternion:
        case Kind::Color: return PushTuple(L, TupleOf(type.kind), static_cast<const float*>(value));
        case Kind::Class: return lua_pushnil(L);
        case Kind::Object: return PushObject(L, As<RefBase>(value).GetObject());
        case Kind::Delegate: return PushCallback(L, As<DelegateBase>(value));
        case Kind::Record: return PushRecord(L, type.classInfo(), value);
        case Kind::Value:
            return std::visit(
                [&]<class T>(const T& alternative) {
                    if constexpr (std::same_as<T, std::monostate>) {
                        lua_pushnil(L);
                    } else {
                        Push(L, alternative);
                    }
                },
                As<Value>(value));
        case Kind::Optional:
            // A filled optional is pushed as its bare element, so one that holds an empty
            // reference looks the same to Lua as an empty one.
            return type.sequence->size(value) ? Push(L, *type.element, type.sequence->at(value, 0)) : lua_pushnil(L);
        case Kind::Array:
            lua_createtable(L, static_cast<int>(type.sequence->size(value)), 0);
            for (size_t i = 0; i < type.sequence->size(value); ++i) {
                Push(L, *type.element, type.sequence->at(value, i));
                lua_rawseti(L, -2, static_cast<int>(i + 1));
            }
            return;
        case Kind::Map:
            lua_newtable(L);
            for (const auto& [key, element] : type.map->entries(value)) {
                Push(L, *type.key, key);
                Push(L, *type.element, element);
                lua_rawset(L, -3);
            }
            return;
    }
}

// `index` should be absolute, since several cases push values before they use it again. Nil fits
// the string, delegate, array, map and optional kinds and leaves `value` as it was, so a caller
// who wants a default sets it beforehand.
bool Read(lua_State* L, int index, const Type& type, void* value) {
    switch (type.kind) {
        case Kind::Bool:
        case Kind::Integer:
        case Kind::Enum:
        case Kind::Float:
        case Kind::Double: return ReadScalar(L, index, type, value);
        case Kind::String: {
            if (lua_type(L, index) != LUA_TSTRING) return lua_isnil(L, index);
            size_t length = 0;
            const char* text = lua_tolstring(L, index, &length);
            As<std::string>(value).assign(text, length);
            return true;
        }
        case Kind::Vector2:
        case Kind::Vector3:
        case Kind::Vector4:
        case Kind::Quaternion:
        case Kind::Color: return ReadTuple(L, index, TupleOf(type.kind), static_cast<float*>(value));
        case Kind::Class: return ReadClass(L, index, As<const ClassInfo*>(value));
        case Kind::Object: return ReadObject(L, index, type.classInfo(), As<RefBase>(value));
        case Kind::Delegate:
            if (!lua_isfunction(L, index)) return lua_isnil(L, index);
            As<DelegateBase>(value) = MakeCallback(L, index, *type.signature);
            return true;
        case Kind::Value: return ReadValue(L, index, As<Value>(value));
        case Kind::Record: return ReadRecord(L, index, type.classInfo(), value);
        case Kind::Optional:
            if (lua_isnil(L, index)) return true;
            type.sequence->resize(value, 1);
            return Read(L, index, *type.element, type.sequence->at(value, 0));
        case Kind::Array: return ReadArray(L, index, type, value);
        case Kind::Map: return ReadMap(L, index, type, value);
    }
    return false;
}

std::string DescribeValue(lua_State* L, int index) {
    if (const Object* object = ToObject(L, index)) return object->GetClass().GetName();
    // A number is given by its value, so that a message can show which one was out of range.
    if (lua_type(L, index) == LUA_TNUMBER) return fmt::format("{}", lua_tonumber(L, index));
    return luaL_typename(L, index);
}

int ReleaseObject(lua_State* L) {
    if (Box* box = ToBox(L, 1)) {
        box->object = RefBase();
        // Lua may use this memory again for another userdata, which must not pass for a box.
        RuntimeOf(L).GetCompiledCalls().boxes.erase(box);
    }
    return 0;
}

std::optional<Value> LuaCall::RunForValue(int argumentCount) const {
    if (!Run(argumentCount, 1)) return std::nullopt;
    Value result;
    // The call itself succeeded, so a result that no Value can hold becomes an empty one; nullopt
    // is kept for a failed run.
    if (!ReadValue(L, lua_gettop(L), result)) result = Value();
    lua_pop(L, 1);
    return result;
}

bool LuaCall::Fail(std::string_view message) {
    Log::Write(LogLevel::Error, message);
    Application::NoteScriptError();
    return false;
}

void LuaCall::ReachedFromPlain() const {
    if (_runtime.GetCompiledCalls().depth == 0) return;
    RINGSIDE_CHECK(false, "a method marked plain has reached a script");
    Log::Write(LogLevel::Error, "a method marked plain has reached a script");
}

std::string LuaCall::PopMessage() const {
    // An error value need not be text: a table raised by a script gets the general words. The text
    // is copied before the pop, after which Lua may collect it.
    std::string message = lua_isstring(L, -1) ? lua_tostring(L, -1) : "a script failed";
    lua_pop(L, 1);
    return message;
}

void PushWhere(lua_State* L) {
    lua_Debug frame;
    for (int level = 1; lua_getstack(L, level, &frame); ++level) {
        lua_getinfo(L, "Sl", &frame);
        const std::string_view source = frame.source;
        // C functions have no current line. They and the engine's own chunks are passed over, so
        // the place named is in a script, such as `shop:12: `.
        if (frame.currentline <= 0 || source == "=Prelude" || source == "=Math") continue;
        PushString(L, fmt::format("{}:{}: ", frame.short_src, frame.currentline));
        return;
    }
    lua_pushliteral(L, "");
}

void SetFixed(lua_State* L, Fixed place) {
    // luaL_ref hands out slots from 1 up, so a reference taken too early would sit in one of these
    // places.
    lua_rawgeti(L, LUA_REGISTRYINDEX, static_cast<int>(place));
    RINGSIDE_CHECK(lua_isnil(L, -1), "the registry's place {} was taken before it was filled", EnumName(place));
    lua_pop(L, 1);
    lua_rawseti(L, LUA_REGISTRYINDEX, static_cast<int>(place));
}

}  // namespace ringside
