#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ringside {

/// A map from text to `Value` for many keys and few changes: a flat, open table of hashes and places, the keys one
/// after another in a single string, and the values in order of arrival. A search touches the table, one key and its
/// value.
template <class Value>
class XAssetIndex {
public:
    size_t Size() const { return _values.size(); }

    void Clear() {
        _slots.clear();
        _keys.clear();
        _places.clear();
        _values.clear();
    }

    void Reserve(size_t count, size_t keyBytes) {
        _keys.reserve(keyBytes);
        _places.reserve(count);
        _values.reserve(count);
        if (count * 2 > _slots.size()) Rehash(count * 2);
    }

    /// Replaces the value of a key that is there.
    void Set(std::string_view key, Value value) {
        if ((_values.size() + 1) * 2 > _slots.size()) Rehash((_values.size() + 1) * 2);
        const uint32_t hash = HashOf(key);
        Slot& slot = _slots[SlotOf(key, hash)];
        if (slot.place != 0) {
            _values[slot.place - 1] = std::move(value);
            return;
        }
        _places.push_back({static_cast<uint32_t>(_keys.size()), static_cast<uint32_t>(key.size())});
        _keys += key;
        _values.push_back(std::move(value));
        slot = {hash, static_cast<uint32_t>(_values.size())};
    }

    /// Lasts until the next change.
    const Value* Find(std::string_view key) const {
        if (_slots.empty()) return nullptr;
        const Slot& slot = _slots[SlotOf(key, HashOf(key))];
        return slot.place == 0 ? nullptr : &_values[slot.place - 1];
    }

private:
    static constexpr size_t minSlots = 16;

    struct Slot {
        uint32_t hash = 0;
        /// From 1; 0 is a free slot.
        uint32_t place = 0;
    };
    struct Place {
        uint32_t start;
        uint32_t length;
    };

    static uint32_t HashOf(std::string_view key) {
        // FNV-1a.
        uint32_t hash = 2166136261u;
        for (const char c : key) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        return hash;
    }

    std::string_view KeyAt(uint32_t place) const {
        const Place& at = _places[place - 1];
        return std::string_view(_keys).substr(at.start, at.length);
    }

    /// The slot that holds `key`, or else the free one where it belongs.
    size_t SlotOf(std::string_view key, uint32_t hash) const {
        const size_t mask = _slots.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = _slots[i];
            if (slot.place == 0 || (slot.hash == hash && KeyAt(slot.place) == key)) return i;
        }
    }

    void Rehash(size_t least) {
        size_t count = minSlots;
        while (count < least) count *= 2;
        _slots.assign(count, {});
        for (uint32_t place = 1; place <= _values.size(); ++place) {
            const std::string_view key = KeyAt(place);
            const uint32_t hash = HashOf(key);
            _slots[SlotOf(key, hash)] = {hash, place};
        }
    }

    /// A power of two in size, and never more than half full.
    std::vector<Slot> _slots;
    std::string _keys;
    std::vector<Place> _places;
    std::vector<Value> _values;
};

}  // namespace ringside
