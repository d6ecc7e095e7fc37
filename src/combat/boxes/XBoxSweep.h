#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "combat/boxes/XBoxRect.h"

namespace ringside {

/// The broad phase of the box system: sorts extents along x and sweeps them, so that a test of all pairs visits only
/// the pairs that may meet. What it finds is a superset of the meeting pairs, handed out in the order in which a loop
/// over all pairs would reach them, so results never depend on it.
class XBoxSweep {
public:
    /// A closed stretch of x. One whose end comes before its start holds nothing and is never paired.
    struct Extent {
        static Extent Of(const XBoxRect& box) { return box.IsNone() ? Extent() : Extent{box.MinX, box.MaxX()}; }
        /// The smallest that holds every box of `boxes` with a size.
        static Extent Around(std::span<const XBoxRect> boxes);

        bool IsEmpty() const { return max < min; }
        /// Whether all of `inner` lies in this one. Everything holds one that is empty.
        bool Holds(const Extent& inner) const {
            return inner.IsEmpty() || (!IsEmpty() && min <= inner.min && inner.max <= max);
        }
        Extent Joined(const Extent& other) const;
        Extent Widened(int64_t margin) const { return IsEmpty() ? *this : Extent{min - margin, max + margin}; }

        int64_t min = 0;
        int64_t max = -1;
    };

    /// Finds the pairs i < j of `extents` that overlap.
    void Among(std::span<const Extent> extents);
    /// Finds the pairs (i, j) of an extent of `left` and one of `right` that overlap. With `skipSame`, i == j is no
    /// pair.
    void Between(std::span<const Extent> left, std::span<const Extent> right, bool skipSame = false);

    /// Those that `i` is paired with in the last search, ascending. Only the first index of a pair counts: for `Among`,
    /// the larger ones; for `Between`, those of `right`.
    std::span<const uint32_t> PartnersOf(size_t i) const {
        return std::span(_partners).subspan(_firsts[i], _firsts[i + 1] - _firsts[i]);
    }

    /// While one lives, in a checked build, the searches on its thread leave out the pair (`first`, `second`), so that
    /// a test can see a check catch a pair that the sweep misses.
    class Blindfold {
    public:
        Blindfold(uint32_t first, uint32_t second);
        Blindfold(const Blindfold&) = delete;
        Blindfold& operator=(const Blindfold&) = delete;
        ~Blindfold();

    private:
        friend class XBoxSweep;
        Blindfold* _outer;
        std::pair<uint32_t, uint32_t> _missed;
    };

private:
    struct Start {
        int64_t min;
        int64_t max;
        uint32_t index;
        bool isRight;
    };
    struct Open {
        int64_t max;
        uint32_t index;
    };

    enum class Mode { Among, Between, BetweenOthers };

    void ListStarts(std::span<const Extent> extents, bool isRight);
    void Sweep(size_t leftCount, Mode mode);
    /// Sorts what was found by its left index, and then by its partner.
    void Collect(size_t leftCount);

    // Kept for their memory.
    std::vector<Start> _starts;
    /// What has started and may not have ended, on the left and on the right.
    std::array<std::vector<Open>, 2> _open;
    /// A left index and its partner, in the order of finding.
    std::vector<std::pair<uint32_t, uint32_t>> _found;
    std::vector<uint32_t> _partners;
    /// Where the partners of each left index begin, and one past the last.
    std::vector<uint32_t> _firsts;
    std::vector<uint32_t> _filled;
};

}  // namespace ringside
