#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace ringside {

/// The groups of bodies that touch in one movement pass. Bodies are numbered from 0.
///
/// Groups never merge: a body that touches members of two belongs to both, and a push along either moves it.
class XBodyMeetCache {
public:
    using Group = std::vector<size_t>;

    /// No groups, for that many bodies.
    void Clear(size_t bodyCount) {
        _firstGroup.assign(bodyCount, noGroup);
        _isMember.clear();
        _count = 0;
    }

    /// `other` joins the first group that holds `source`, or the two open a new one.
    void AddCache(size_t source, size_t other) {
        if (!IsInGroup(source)) Join(Open(), source);
        Join(_firstGroup[source], other);
    }

    bool IsInGroup(size_t body) const { return _firstGroup[body] != noGroup; }
    /// In the order in which they were opened, each with its members in the order in which they joined.
    std::span<const Group> CacheList() const { return {_groups.data(), _count}; }

private:
    static constexpr size_t noGroup = SIZE_MAX;

    size_t Open() {
        if (_count == _groups.size()) _groups.emplace_back();
        _groups[_count].clear();
        _isMember.resize(_isMember.size() + _firstGroup.size());
        return _count++;
    }

    void Join(size_t group, size_t body) {
        if (std::exchange(_isMember[group * _firstGroup.size() + body], 1)) return;
        _groups[group].push_back(body);
        _firstGroup[body] = std::min(_firstGroup[body], group);
    }

    /// Those from `_count` on are kept for their memory.
    std::vector<Group> _groups;
    size_t _count = 0;
    std::vector<size_t> _firstGroup;
    /// A row for each group and a column for each body.
    std::vector<uint8_t> _isMember;
};

}  // namespace ringside
