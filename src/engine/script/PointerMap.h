#pragma once

#include <cstdint>
#include <vector>

namespace ringside {

/// From addresses to addresses, for a look-up on the short way of a call: open addressing with linear probing, in a
/// power of two of slots of which at most half are in use. Null is neither a key nor a value.
class PointerMap {
public:
    void Set(const void* key, void* value) {
        if (2 * (_count + 1) > _slots.size()) Resize(_slots.empty() ? 16 : 2 * _slots.size());
        Slot& slot = _slots[Place(key)];
        _count += !slot.key;
        slot = {key, value};
    }

    /// Null for a key that is not in the map.
    void* Find(const void* key) const { return _slots.empty() ? nullptr : _slots[Place(key)].value; }

    /// Removes `key` if it still maps to `value`: another may have taken it since.
    void Remove(const void* key, const void* value) {
        if (_slots.empty()) return;
        size_t hole = Place(key);
        if (!_slots[hole].key || _slots[hole].value != value) return;
        // Each later slot of the run moves back into the hole unless that would put it before its home.
        const size_t mask = _slots.size() - 1;
        for (size_t next = (hole + 1) & mask; _slots[next].key; next = (next + 1) & mask) {
            const size_t home = Home(_slots[next].key);
            if (((next - home) & mask) >= ((next - hole) & mask)) {
                _slots[hole] = _slots[next];
                hole = next;
            }
        }
        _slots[hole] = {};
        --_count;
    }

    size_t Size() const { return _count; }

private:
    struct Slot {
        const void* key = nullptr;
        void* value = nullptr;
    };

    size_t Home(const void* key) const {
        // Addresses of Lua objects lie at least 8 bytes apart; the multiplier spreads the rest over the high bits.
        return (reinterpret_cast<uintptr_t>(key) >> 3) * 0x9E3779B97F4A7C15u >> _shift;
    }

    /// The slot of `key`, or the empty one where it would go.
    size_t Place(const void* key) const {
        const size_t mask = _slots.size() - 1;
        size_t at = Home(key);
        while (_slots[at].key && _slots[at].key != key) at = (at + 1) & mask;
        return at;
    }

    void Resize(size_t capacity) {
        std::vector<Slot> old(capacity);
        old.swap(_slots);
        _shift = 64;
        for (size_t size = capacity; size > 1; size >>= 1) --_shift;
        for (const Slot& slot : old) {
            if (slot.key) _slots[Place(slot.key)] = slot;
        }
    }

    std::vector<Slot> _slots;
    size_t _count = 0;
    int _shift = 64;
};

}  // namespace ringside
