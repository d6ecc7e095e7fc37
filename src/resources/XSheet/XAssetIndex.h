#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ringside {

/// A map from text to `Value` for many keys and few changes: a flat, open table of hashes and where each key and
/// value is, the keys one after another in a single string, and the values in order of arrival. A search touches the
/// table, one key and its value.
template <class Value>
class XAssetIndex {
public:
    size_t Size() const { return _values.size(); }

    void Clear() {
        _slots.clear();
        _keys.clear();
        _values.clear();
    }

    void Reserve(size_t count, size_t keyBytes) {
        _keys.reserve(keyBytes);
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
        slot = {hash, static_cast<uint32_t>(_values.size() + 1), static_cast<uint32_t>(_keys.size()),
                static_cast<uint32_t>(key.size())};
        _keys += key;
        _values.push_back(std::move(value));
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
        /// Of the value, from 1; 0 is a free slot.
        uint32_t place = 0;
        /// Of the key in `_keys`.
        uint32_t start = 0;
        uint32_t length = 0;

        std::string_view KeyIn(const std::string& keys) const { return std::string_view(keys).substr(start, length); }
    };

    /// Eight bytes at a time, as paths are tens of bytes long; the last eight bytes of the key end it, even where they
    /// overlap the ones before.
    static uint32_t HashOf(std::string_view key) {
        constexpr uint64_t multiplier = 0x9E3779B97F4A7C15u;
        const size_t size = key.size();
        uint64_t hash = size * multiplier;
        const auto mix = [&](uint64_t word) {
            hash = (hash ^ word) * multiplier;
            hash ^= hash >> 32;
        };
        const auto wordAt = [&](size_t at) {
            uint64_t word;
            std::memcpy(&word, key.data() + at, sizeof word);
            return word;
        };
        if (size >= sizeof(uint64_t)) {
            for (size_t at = 0; at + sizeof(uint64_t) < size; at += sizeof(uint64_t)) mix(wordAt(at));
            mix(wordAt(size - sizeof(uint64_t)));
        } else {
            uint64_t word = 0;
            for (const char c : key) word = word << 8 | static_cast<unsigned char>(c);
            mix(word);
        }
        return static_cast<uint32_t>(hash ^ hash >> 29);
    }

    /// The slot that holds `key`, or else the free one where it belongs.
    size_t SlotOf(std::string_view key, uint32_t hash) const {
        const size_t mask = _slots.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = _slots[i];
            if (slot.place == 0 || (slot.hash == hash && slot.KeyIn(_keys) == key)) return i;
        }
    }

    void Rehash(size_t least) {
        size_t count = minSlots;
        while (count < least) count *= 2;
        std::vector<Slot> old = std::exchange(_slots, std::vector<Slot>(count));
        for (const Slot& slot : old) {
            if (slot.place != 0) _slots[SlotOf(slot.KeyIn(_keys), slot.hash)] = slot;
        }
    }

    /// A power of two in size, and never more than half full.
    std::vector<Slot> _slots;
    std::string _keys;
    std::vector<Value> _values;
};

}  // namespace ringside
