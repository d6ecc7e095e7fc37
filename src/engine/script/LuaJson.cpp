// The scripts' `Json` library.

#include "engine/script/LuaJson.h"

#include "engine/core/JsonMapper.h"
#include "engine/script/LuaStack.h"

namespace ringside {
namespace {

// Also what ends a table that contains itself.
constexpr int maxDepth = 64;

// Leaves one value on the stack. A null in an array still counts its place, so [1, null, 3] puts 3
// at index 3 with a hole before it; a null member leaves no key at all.
void PushJson(lua_State* L, JsonView json) {
    if (json.IsBool()) return lua_pushboolean(L, json.AsBool());
    if (json.IsNumber()) return lua_pushnumber(L, json.AsNumber());
    if (json.IsString()) return PushString(L, json.AsString());
    if (json.IsNull()) return lua_pushnil(L);

    lua_newtable(L);
    if (json.IsArray()) {
        int index = 0;
        for (const JsonView& element : json.Elements()) {
            PushJson(L, element);
            lua_rawseti(L, -2, ++index);
        }
        return;
    }
    for (const auto& [key, member] : json.Members()) {
        PushString(L, key);
        PushJson(L, member);
        lua_rawset(L, -3);
    }
}

// The type is tested first because Read takes nil as well and would leave the text empty. A number
// is refused too, although Lua would convert it.
std::string StringAt(lua_State* L, int index) {
    std::string text;
    if (lua_type(L, index) != LUA_TSTRING) throw Error("expected string, got {}", DescribeValue(L, index));
    Read(L, index, typeOf<std::string>, &text);
    return text;
}

/// The data that scripts can read of it, without the objects that it refers to.
void WriteObject(JsonWriter& writer, Object& object) {
    writer.BeginObject();
    for (const FieldInfo& field : object.GetClass().GetFields()) {
        if (!field.locate || !field.Allows(Access::ReadOnly) || !field.type->IsPlain()) continue;
        WriteJson(writer.Key(field.name), *field.type, field.AddressIn(&object));
    }
    writer.EndObject();
}

// Writes the value on top of the stack and pops it, which lets WriteTable find its table on top
// again after each element.
void WriteTop(lua_State* L, JsonWriter& writer, int depth);

/// A table with a first element is an array. Any other is an object, with its keys sorted.
void WriteTable(lua_State* L, JsonWriter& writer, int depth) {
    // The outermost table has depth 0, so 65 tables inside one another pass and the 66th throws.
    if (depth > maxDepth) throw Error("the table is nested too deeply");
    // An empty table has length 0 and is written as {}. With a length, only the elements from 1 on
    // are written: {1, 2, x = 3} gives [1,2].
    if (const size_t length = lua_objlen(L, -1)) {
        writer.BeginArray();
        for (size_t i = 1; i <= length; ++i) {
            lua_rawgeti(L, -1, static_cast<int>(i));
            WriteTop(L, writer, depth + 1);
        }
        writer.EndArray();
        return;
    }

    std::vector<std::string> keys;
    // The order of lua_next is not fixed, so the keys are gathered and sorted first, which gives
    // equal tables the same text. A key that is no string throws.
    for (lua_pushnil(L); lua_next(L, -2); lua_pop(L, 1)) keys.push_back(StringAt(L, -2));
    std::ranges::sort(keys);
    writer.BeginObject();
    for (const std::string& key : keys) {
        PushString(L, key);
        lua_rawget(L, -2);
        WriteTop(L, writer.Key(key), depth + 1);
    }
    writer.EndObject();
}

void WriteTop(lua_State* L, JsonWriter& writer, int depth) {
    switch (lua_type(L, -1)) {
        case LUA_TNIL: writer.Null(); break;
        case LUA_TBOOLEAN: writer.Bool(lua_toboolean(L, -1)); break;
        case LUA_TNUMBER: writer.Number(lua_tonumber(L, -1)); break;
        case LUA_TSTRING: writer.String(StringAt(L, -1)); break;
        case LUA_TTABLE: WriteTable(L, writer, depth); break;
        default:
            if (!ToObject(L, -1)) throw Error("a {} has no JSON form", DescribeValue(L, -1));
            WriteObject(writer, *ToObject(L, -1));
    }
    lua_pop(L, 1);
}

int Decode(lua_State* L) {
    const auto body = [&] {
        // The document is a temporary that lives until PushJson returns, which the views into it
        // need.
        PushJson(L, JsonDocument(StringAt(L, 1), "the text").Root());
        return 1;
    };
    return Protected(L, [] { return "Json.Decode"; }, body);
}

int Encode(lua_State* L) {
    const auto body = [&] {
        JsonWriter writer;
        // WriteTop pops what it writes, so it gets a copy.
        lua_pushvalue(L, 1);
        WriteTop(L, writer, 0);
        PushString(L, writer.GetText());
        return 1;
    };
    return Protected(L, [] { return "Json.Encode"; }, body);
}

}  // namespace

std::string ValueToJson(const Value& value) {
    JsonWriter writer;
    // Tested before the general case because a handle is an Object too, and would otherwise be
    // written by its fields.
    if (const auto handle = ObjectIn<LuaHandle>(value)) {
        const LuaCall call(handle->GetReference().GetRuntime());
        if (!call) throw Error("the value's runtime has ended");
        handle->GetReference().Push(call.L);
        WriteTop(call.L, writer, 0);
    } else if (const auto object = ObjectIn<Object>(value)) {
        WriteObject(writer, *object);
    } else {
        WriteJson(writer, typeOf<Value>, &value);
    }
    return writer.GetText();
}

void OpenJson(lua_State* L) {
    const luaL_Reg functions[] = {{"Decode", Decode}, {"Encode", Encode}, {}};
    luaL_register(L, "Json", functions);
    // luaL_register leaves the library's table on the stack.
    lua_pop(L, 1);
}

}  // namespace ringside
