#pragma once

#include <algorithm>
#include <functional>

namespace ringside {

/// Sorts by `key`, ascending. Stable and without allocation, for lists that are short or nearly in order.
template <class Range, class Key>
void InsertionSort(Range& range, Key key) {
    for (auto next = range.begin(); next != range.end(); ++next) {
        const auto place = std::ranges::upper_bound(range.begin(), next, std::invoke(key, *next), {}, key);
        std::rotate(place, next, next + 1);
    }
}

}  // namespace ringside
