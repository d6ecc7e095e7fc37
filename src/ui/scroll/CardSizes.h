#pragma once

#include <optional>
#include <unordered_map>

namespace ringside {

/// The lengths of those items of a list that have one of their own. Changing one, and summing all up to an index, take
/// logarithmic time, and the memory does not depend on how long the list is.
class CardSizes {
public:
    /// `index` counts from 1. None gives the item the usual length again.
    void Set(int index, std::optional<float> length);
    float Get(int index, float usual) const;
    /// Of the items from 1 to `count`.
    double Sum(int count, float usual) const;

private:
    struct Total {
        double length = 0;
        int items = 0;
    };

    void Add(int index, double length, int items);

    std::unordered_map<int, float> _lengths;
    /// A binary indexed tree: the entry at i totals as many items, up to i, as the lowest set bit of i says.
    std::unordered_map<int, Total> _totals;
};

}  // namespace ringside
