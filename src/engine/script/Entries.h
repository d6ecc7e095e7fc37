#pragma once

#include <array>
#include <unordered_map>
#include <utility>

struct lua_State;

// C functions that know what they serve without an upvalue. Reading a C function's upvalue costs as much as the rest
// of a short call from interpreted Lua, so each member on the short way gets an entry of its own.
namespace ringside {

/// Gives each `Target` one entry for good, which calls `serve` with it. Targets are members of class descriptions,
/// which live as long as the process, and so do the entries. When they run out, `Find` gives null.
template <class Target, size_t count>
class Entries {
public:
    using Function = int (*)(lua_State* L);
    using Serve = int (*)(lua_State* L, const Target& target);

    static Function Find(const Target& target, Serve serve) {
        static constexpr auto functions = Make(std::make_index_sequence<count>());
        static std::unordered_map<const Target*, Function> given;
        if (const auto found = given.find(&target); found != given.end()) return found->second;
        const size_t slot = given.size();
        if (slot == count) return nullptr;
        _slots[slot] = {&target, serve};
        return given[&target] = functions[slot];
    }

private:
    struct Slot {
        const Target* target = nullptr;
        Serve serve = nullptr;
    };

    template <size_t index>
    static int Call(lua_State* L) {
        const Slot& slot = _slots[index];
        return slot.serve(L, *slot.target);
    }

    template <size_t... indices>
    static constexpr auto Make(std::index_sequence<indices...>) {
        return std::array<Function, count>{Call<indices>...};
    }

    static inline std::array<Slot, count> _slots;
};

}  // namespace ringside
