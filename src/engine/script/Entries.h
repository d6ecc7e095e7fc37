#pragma once

#include <array>
#include <unordered_map>
#include <utility>
#include <vector>

struct lua_State;

// C functions that know what they serve without an upvalue. Reading a C function's upvalue costs as much as the rest
// of a short call from interpreted Lua, so each member on the short way gets an entry of its own. An entry goes
// straight to `serve`: a call through a pointer costs the interpreter about as much again.
namespace ringside {

/// Gives each `Target` one entry, which calls `serve` with it. When they run out, `Find` gives null.
template <class Target, size_t count, int (*serve)(lua_State* L, const Target& target)>
class Entries {
public:
    using Function = int (*)(lua_State* L);

    /// The same entry for the same target, until it is released.
    static Function Find(const Target& target) {
        if (const auto found = _given.find(&target); found != _given.end()) return functions[found->second];
        // Freed entries go again first; with none, those in use are the first ones, and the next is after them.
        size_t slot = _given.size();
        if (!_free.empty()) {
            slot = _free.back();
            _free.pop_back();
        } else if (slot == count) {
            return nullptr;
        }
        _targets[slot] = &target;
        _given.emplace(&target, slot);
        return functions[slot];
    }

    /// For a target that ends before the process: after this, nothing may call its entry, which may go to another.
    static void Release(const Target& target) {
        const auto found = _given.find(&target);
        if (found == _given.end()) return;
        _targets[found->second] = nullptr;
        _free.push_back(found->second);
        _given.erase(found);
    }

private:
    template <size_t index>
    static int Call(lua_State* L) {
        return serve(L, *_targets[index]);
    }

    template <size_t... indices>
    static constexpr auto Make(std::index_sequence<indices...>) {
        return std::array<Function, count>{Call<indices>...};
    }

    static constexpr auto functions = Make(std::make_index_sequence<count>());
    static inline std::array<const Target*, count> _targets{};
    static inline std::unordered_map<const Target*, size_t> _given;
    static inline std::vector<size_t> _free;
};

}  // namespace ringside
