/*
 * Places cards in a single line and, with `variableSize`, lets items have lengths of their own,
 * kept in `curSize`. Offsets are then sums of those lengths, and the visible range comes from
 * binary searches over them; otherwise the base class answers. A card's new size goes through
 * OnObjSizeChanged, which updates the sums before it moves the cards.
 */
#include "ui/scroll/LinearScrollPool.h"

namespace ringside {

void LinearScrollPool::Describe(Class<LinearScrollPool>& c) {
    c.Base<ScrollPool>()
        .Field("spacing", &LinearScrollPool::spacing)
        .Field("variableSize", &LinearScrollPool::variableSize);
}

void LinearScrollPool::OnObjSizeChanged(int idx) {
    const Ref<ScrollPoolObj> card = variableSize ? FindCard(idx) : nullptr;
    if (!card) return;
    const float length = card->GetUiRect().GetSizeDelta()[_axis];
    // Lengths belong to data items, not to places in the view, hence the conversion. The usual
    // length is stored as none.
    curSize.Set(GetDataIdxByViewIdx(idx), length != cardSize[_axis] ? std::optional(length) : std::nullopt);
    InitListSize(dataNum);
    PlaceLiveCards();
    ScrollPool::OnObjSizeChanged(idx);
}

double LinearScrollPool::GetOffset(int index) const {
    if (!variableSize) return ScrollPool::GetOffset(index);
    const auto sum = [&](int items) { return curSize.Sum(items, cardSize[_axis]); };
    const int last = rotation + index - 1;
    // View order starts after the first `rotation` items and wraps at the end. With 10 items, a
    // rotation of 3 and index 9, `last` is 11, so this sums items 4 to 10 and then item 1.
    const double lengths = (last > dataNum ? sum(dataNum) + sum(last - dataNum) : sum(last)) - sum(rotation);
    return GetLeadingPadding(_axis) + lengths + double{spacing} * (index - 1);
}

// A binary search: `holds` must be false up to some index and true from there on. If it never
// holds the result is `dataNum`, and for an empty list it is 1.
template <class Predicate>
int LinearScrollPool::FindFirst(Predicate holds) const {
    int low = 1;
    for (int high = dataNum; low < high;) {
        const int middle = low + (high - low) / 2;
        if (holds(middle)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

int LinearScrollPool::GetStartIndex() const {
    if (!variableSize) return ScrollPool::GetStartIndex();
    const double viewStart = std::max(GetScrolled(), 0.0);
    return std::min(FindFirst([&](int index) { return GetFarEdge(index) > viewStart; }), GetStartIndexLimit());
}

int LinearScrollPool::GetEndIndex() const {
    if (!variableSize) return ScrollPool::GetEndIndex();
    const double viewEnd = std::max(GetScrolled(), 0.0) + viewLength;
    const int last = FindFirst([&](int index) { return GetOffset(index + 1) >= viewEnd; });
    // The start is searched for only when the cap on live cards can matter. `dataNum` turns the 1
    // of an empty list into 0.
    return std::min({last, dataNum, last > maxLiveCards ? GetStartIndex() + maxLiveCards : last});
}

int LinearScrollPool::GetStartIndexLimit() const {
    if (!variableSize) return ScrollPool::GetStartIndexLimit();
    // Finds the first card after whose far edge less than a view's length is left.
    return FindFirst([&](int index) { return listLength - GetOffset(index + 1) + spacing < viewLength; });
}

void LinearScrollPool::InitCardName(int dataIndex, SceneObject& card) const {
    card.name = fmt::format("obj[{0}]", dataIndex);
}

void LinearScrollPool::InitCardPos(int index, UiRect& card) const {
    Vector2 fromCorner(padding.left, padding.top);
    fromCorner[_axis] = static_cast<float>(GetOffset(index));
    card.SetAnchoredPosition({fromCorner.x, 0 - fromCorner.y});
}

void LinearScrollPool::OnCardFilled(int index, ScrollPoolObj& card) {
    if (!variableSize) return;
    // A card that happens to keep the size of its last item gives no notice, although its new item is not that long
    // yet.
    const Ref<UiRect> rect = card.GetUiRect();
    rect->Layout();
    if (rect->GetSizeDelta()[_axis] != curSize.Get(GetDataIdxByViewIdx(index), cardSize[_axis]))
        OnObjSizeChanged(index);
}

}  // namespace ringside
