// How scripts read a CollectionView.

#include "engine/core/CollectionView.h"
#include "engine/script/LuaStack.h"

namespace ringside {
namespace {

// luaL_typerror raises a Lua error and does not return, so the object is there afterwards. The
// class must match exactly, which makes the static_cast valid.
const CollectionView& ViewAt(lua_State* L) {
    const Object* object = ToObject(L, 1);
    if (!object || &object->GetClass() != &ClassOf<CollectionView>()) luaL_typerror(L, 1, "CollectionView");
    return *static_cast<const CollectionView*>(object);
}

size_t SizeOf(const CollectionView& view) {
    const Type& type = view.GetType();
    return type.map ? type.map->size(view.GetCollection()) : type.sequence->size(view.GetCollection());
}

const void* FindElement(lua_State* L, const CollectionView& view, int keyIndex) {
    const Type& type = view.GetType();
    if (type.map) {
        const Slot key(*type.key);
        return Read(L, keyIndex, *type.key, key.Get()) ? type.map->find(view.GetCollection(), key.Get()) : nullptr;
    }
    // Scripts count from 1, the sequence from 0: with 3 elements, key 3 reads at(2), while 0 and 4
    // give null, as does a key of the wrong type.
    size_t fromOne = 0;
    const bool inRange = Read(L, keyIndex, typeOf<size_t>, &fromOne) && fromOne >= 1 && fromOne <= SizeOf(view);
    return inRange ? type.sequence->at(view.GetCollection(), fromOne - 1) : nullptr;
}

int Length(lua_State* L) {
    Push(L, SizeOf(ViewAt(L)));
    return 1;
}

/// Walks a copy, so that the loop's body may change the collection.
int Pairs(lua_State* L) {
    const CollectionView& view = ViewAt(L);
    lua_getglobal(L, view.GetType().map ? "pairs" : "ipairs");
    Push(L, view.GetType(), view.GetCollection());
    lua_call(L, 1, 3);
    return 3;
}

int Index(lua_State* L) {
    const CollectionView& view = ViewAt(L);
    // The type is tested first because lua_tostring turns a number into a string in its stack
    // slot, and FindElement must still read that number as a key.
    const std::string_view name = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : "";
    // Both names win over a map's own keys, so an entry called Count cannot be reached by
    // indexing.
    if (name == "Count") return Length(L);
    if (name == "Pairs") {
        lua_pushcfunction(L, Pairs);
    } else if (const void* element = FindElement(L, view, 2)) {
        Push(L, *view.GetType().element, element);
    } else {
        lua_pushnil(L);
    }
    return 1;
}

}  // namespace

void PushViewMetatable(lua_State* L) {
    const luaL_Reg metamethods[] = {{"__index", Index}, {"__len", Length}, {}};
    lua_newtable(L);
    // With a null name, luaL_register fills the table on top of the stack, which stays there as
    // the result.
    luaL_register(L, nullptr, metamethods);
}

}  // namespace ringside
