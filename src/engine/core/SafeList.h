#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Checked.h"

namespace ringside {

/// An ordered list that may be changed while it is walked, also by nested walks. Every dispatch loop uses it.
///
/// What is removed gets no further visit; what is added takes part from the next walk. Whoever walks the list keeps
/// its owner's memory alive meanwhile.
template <class T>
class SafeList {
public:
    /// Names one entry, for removal without a search. Never 0.
    using Ticket = uint64_t;

    SafeList() = default;
    SafeList(const SafeList&) = delete;

    /// Only an empty list can be assigned, which is how destruction clears one, even in mid-walk.
    SafeList& operator=(SafeList&&) noexcept {
        Clear();
        return *this;
    }

    size_t Size() const { return _entries.size() - _removed; }
    bool Empty() const { return Size() == 0; }

    Ticket Add(T value) {
        if (_removed > _entries.size() / 2) Compact();
        // The look-ups by ticket search the entries in their order.
        RINGSIDE_CHECK(_lastTicket + 1 > (_entries.empty() ? 0 : _entries.back().ticket),
                       "the ticket after {} does not ascend", _lastTicket);
        _entries.push_back({std::move(value), ++_lastTicket, true});
        return _lastTicket;
    }

    template <class U>
    bool Contains(const U& value) const {
        return std::ranges::any_of(_entries, [&](const Entry& entry) { return entry.present && entry.value == value; });
    }

    /// Removes the first entry that equals `value`.
    template <class U>
    bool Remove(const U& value) {
        for (Entry& entry : _entries) {
            if (entry.present && entry.value == value) {
                Vacate(entry);
                return true;
            }
        }
        return false;
    }

    /// Whether the entry of `ticket` is still there.
    bool Holds(Ticket ticket) const {
        const auto found = std::ranges::lower_bound(_entries, ticket, {}, &Entry::ticket);
        return found != _entries.end() && found->ticket == ticket && found->present;
    }

    /// The first entry that `matches`, or null; it lasts until the list changes. `matches` must leave the list alone.
    template <class Predicate>
    const T* FindIf(Predicate&& matches) const {
        for (const Entry& entry : _entries) {
            if (entry.present && matches(entry.value)) return &entry.value;
        }
        return nullptr;
    }

    void RemoveTicket(Ticket ticket) {
        const auto found = std::ranges::lower_bound(_entries, ticket, {}, &Entry::ticket);
        if (found != _entries.end() && found->ticket == ticket && found->present) Vacate(*found);
    }

    template <class Predicate>
    void RemoveIf(Predicate&& matches) {
        const Walk walk(*this);
        for (size_t i = 0; i < _entries.size(); ++i) {
            if (_entries[i].present && matches(std::as_const(_entries[i].value))) Vacate(_entries[i]);
        }
    }

    void Clear() {
        RemoveIf([](const T&) { return true; });
    }

    /// `visit` gets a copy of each entry, so a `Ref` holds its object through the call, and may take its ticket too.
    template <class Visitor>
    void ForEach(Visitor&& visit) {
        const Walk walk(*this);
        for (size_t i = 0, count = _entries.size(); i < count; ++i) {
            if (!_entries[i].present) continue;
            const T value = _entries[i].value;
            if constexpr (std::is_invocable_v<Visitor, const T&, Ticket>) {
                visit(value, _entries[i].ticket);
            } else {
                visit(value);
            }
        }
    }

    /// Calls `visit` with each entry where it stands, for a walk that changes nothing.
    template <class Visitor>
    void ForEachInPlace(Visitor&& visit) const {
        for (const Entry& entry : _entries) {
            if (entry.present) visit(entry.value);
        }
    }

private:
    template <class>
    friend struct SafeListPeer;

    struct Entry {
        T value;
        Ticket ticket;
        bool present;
    };

    /// Entries keep their places while one of these lives.
    struct Walk {
        explicit Walk(SafeList& walked) : list(walked) { ++list._walks; }
        ~Walk() {
            --list._walks;
            list.Compact();
        }
        SafeList& list;
    };

    void Vacate(Entry& entry) {
        entry.present = false;
        ++_removed;
        // Released last: its destructor may come back to this list.
        [[maybe_unused]] const T released = std::exchange(entry.value, T());
    }

    void Compact() {
        if (_walks > 0 || _removed == 0) return;
        std::erase_if(_entries, [](const Entry& entry) { return !entry.present; });
        _removed = 0;
    }

    std::vector<Entry> _entries;
    size_t _removed = 0;
    Ticket _lastTicket = 0;
    int _walks = 0;
};

}  // namespace ringside
