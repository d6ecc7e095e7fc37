/*
 * Finds which extents along one axis meet, by sorting them by where they start and sweeping across
 * while keeping a list of those still open. Each search fills the shared start list, sweeps it
 * into raw pairs, then regroups these by left index. The working lists are members, so a new
 * search overwrites the last one's result.
 */
#include "combat/boxes/XBoxSweep.h"

#include <algorithm>

#include "engine/core/Checked.h"

namespace ringside {
namespace {

thread_local XBoxSweep::Blindfold* gBlindfold = nullptr;

}  // namespace

// Blindfolds nest on a thread: each remembers the one before and puts it back when destroyed, so
// they must end in reverse order.
XBoxSweep::Blindfold::Blindfold(uint32_t first, uint32_t second) : _outer(gBlindfold), _missed(first, second) {
    gBlindfold = this;
}

XBoxSweep::Blindfold::~Blindfold() {
    gBlindfold = _outer;
}

XBoxSweep::Extent XBoxSweep::Extent::Around(std::span<const XBoxRect> boxes) {
    Extent around;
    for (const XBoxRect& box : boxes) around = around.Joined(Of(box));
    return around;
}

XBoxSweep::Extent XBoxSweep::Extent::Joined(const Extent& other) const {
    if (IsEmpty()) return other;
    if (other.IsEmpty()) return *this;
    return {std::min(min, other.min), std::max(max, other.max)};
}

void XBoxSweep::Among(std::span<const Extent> extents) {
    _starts.clear();
    ListStarts(extents, false);
    Sweep(extents.size(), Mode::Among);
}

void XBoxSweep::Between(std::span<const Extent> left, std::span<const Extent> right, bool skipSame) {
    _starts.clear();
    ListStarts(left, false);
    ListStarts(right, true);
    Sweep(left.size(), skipSame ? Mode::BetweenOthers : Mode::Between);
}

void XBoxSweep::ListStarts(std::span<const Extent> extents, bool isRight) {
    for (size_t i = 0; i < extents.size(); ++i) {
        const Extent& extent = extents[i];
        // Empty extents are left out, but the others keep their index, so results still match the
        // caller's numbering.
        if (!extent.IsEmpty()) _starts.push_back({extent.min, extent.max, static_cast<uint32_t>(i), isRight});
    }
}

void XBoxSweep::Sweep(size_t leftCount, Mode mode) {
    // Of starts at the same place, whichever comes second finds the first still open, so the order of ties is free.
    std::ranges::sort(_starts, {}, &Start::min);
    _open[0].clear();
    _open[1].clear();
    _found.clear();
    for (const Start& start : _starts) {
        // Among one set, everything is on the left.
        std::vector<Open>& others = _open[mode == Mode::Among ? 0 : !start.isRight];
        for (size_t i = 0; i < others.size();) {
            // Strictly less, so extents that only touch still pair, as touching boxes meet. After
            // a removal `i` stays, because the last entry has moved into its place.
            if (others[i].max < start.min) {
                others[i] = others.back();
                others.pop_back();
                continue;
            }
            const uint32_t other = others[i++].index;
            if (mode == Mode::Among) {
                // Lower index first, so a pair is listed once, under its lower member.
                _found.emplace_back(std::min(other, start.index), std::max(other, start.index));
            } else if (mode == Mode::Between || other != start.index) {
                _found.push_back(start.isRight ? std::pair(other, start.index) : std::pair(start.index, other));
            }
        }
        _open[start.isRight].push_back({start.max, start.index});
    }
    Collect(leftCount);
}

void XBoxSweep::Collect(size_t leftCount) {
    if constexpr (Checked::kEnabled) {
        if (gBlindfold) std::erase(_found, gBlindfold->_missed);
    }
    // Pairs (0,2), (0,1), (2,3) with three on the left give offsets 0, 2, 2, 3: index 1 has an
    // empty range.
    _firsts.assign(leftCount + 1, 0);
    for (const auto& [left, right] : _found) ++_firsts[left + 1];
    for (size_t i = 1; i <= leftCount; ++i) _firsts[i] += _firsts[i - 1];
    _partners.resize(_found.size());
    _filled.assign(leftCount, 0);
    for (const auto& [left, right] : _found) _partners[_firsts[left] + _filled[left]++] = right;
    // The sweep finds partners in order of position; callers such as `SeparatePairs` need them
    // ascending.
    for (size_t i = 0; i < leftCount; ++i) {
        std::sort(_partners.begin() + _firsts[i], _partners.begin() + _firsts[i + 1]);
    }
}

}  // namespace ringside
