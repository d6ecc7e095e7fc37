/*
 * Stores only the lengths that items have of their own, and sums a range as if all were of the
 * usual length before correcting for those that are not.
 */
#include "ui/scroll/CardSizes.h"

#include <cstdint>
#include <limits>

namespace ringside {

void CardSizes::Set(int index, std::optional<float> length) {
    // The old length is taken out first; otherwise a replaced one would count twice.
    if (const auto old = _lengths.extract(index)) Add(index, -old.mapped(), -1);
    if (!length) return;
    _lengths[index] = *length;
    Add(index, *length, 1);
}

float CardSizes::Get(int index, float usual) const {
    const auto found = _lengths.find(index);
    return found != _lengths.end() ? found->second : usual;
}

double CardSizes::Sum(int count, float usual) const {
    double sum = double{usual} * count;
    // For 6 this reads the entries 6 (items 5 and 6) and 4 (items 1 to 4).
    for (int i = count; i > 0; i &= i - 1) {
        const auto found = _totals.find(i);
        if (found != _totals.end()) sum += found->second.length - double{usual} * found->second.items;
    }
    return sum;
}

void CardSizes::Add(int index, double length, int items) {
    // The index must be at least 1, as 0 would never advance. 64 bits keep the last step from
    // overflowing.
    for (int64_t i = index; i <= std::numeric_limits<int>::max(); i += i & -i) {
        Total& total = _totals[static_cast<int>(i)];
        total.length += length;
        total.items += items;
    }
}

}  // namespace ringside
