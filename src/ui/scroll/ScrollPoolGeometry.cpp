// What the layouts share: a list as lines of equal cards along one axis.

#include "ui/scroll/ScrollPool.h"

namespace ringside {
namespace {

/// A list runs to the right or downwards, so its content moves left or up.
double ScrollSign(int axis) {
    return axis == 0 ? -1 : 1;
}

}  // namespace

// An index below 2 gives the very start, with the leading padding in sight. Later ones stop where
// the content's end meets the view's: with a content of 1000 and a view of 300, an offset of 800
// becomes 700. An index past the list counts as the line after the last.
Vector2 ScrollPool::GetTargetPos(int index) const {
    if (GetAxis() == noAxis || !scrollList) return {};
    const double travel = listLength - viewLength;
    return PositionAt(index < 2 || !(travel > 0) ? 0
                                                 : std::clamp(GetOffset(std::min(index, dataNum + 1)), 0.0, travel));
}

double ScrollPool::GetOffset(int index) const {
    const int axis = GetAxis();
    const int linesBefore = (index - 1) / GetLineLength();
    return GetLeadingPadding(axis) + (double{cardSize[axis]} + GetSpacing()) * linesBefore;
}

int ScrollPool::GetStartIndex() const {
    const int axis = GetAxis();
    if (axis == noAxis) return 1;
    // A line is gone once its far edge has reached the view's near one.
    const double beyondFirst = std::max(GetScrolled(), 0.0) - GetLeadingPadding(axis) - cardSize[axis];
    // With cards of 90, gaps of 10 and no padding, a scroll of 89 still starts at 1. At 90 the
    // first card's far edge is reached and the start is 2; at 190 it is 3.
    const double linesGone = beyondFirst < 0 ? 0 : std::floor(beyondFirst / GetPitch(axis, GetSpacing())) + 1;
    return std::clamp(TruncateToInt(linesGone * GetLineLength() + 1), 1, GetStartIndexLimit());
}

int ScrollPool::GetEndIndex() const {
    return poolSize >= dataNum ? dataNum : GetStartIndex() + poolSize - 1;
}

// The comparison is written so that a pitch that is not a number also becomes 1.
double ScrollPool::GetPitch(int axis, float spacing) const {
    const double pitch = double{cardSize[axis]} + spacing;
    return pitch > 1 ? pitch : 1;
}

int ScrollPool::CountLinesInView() const {
    const double pitch = GetPitch(GetAxis(), GetSpacing());
    // A view can cut a line at both ends. With cards of 90 and gaps of 10, a view of 300 leaves no
    // remainder and needs 3 + 1 lines. A view of 350 leaves 50, more than a gap, so two cut lines
    // fit and it needs 3 + 2.
    const int spare = std::fmod(viewLength, pitch) > GetSpacing() ? 2 : 1;
    return std::clamp(TruncateToInt(viewLength / pitch), 0, maxLiveCards) + spare;
}

double ScrollPool::GetScrolled() const {
    return scrollList ? ScrollSign(GetAxis()) * scrollList->GetAnchoredPosition()[GetAxis()] : 0;
}

// The coordinate across the scroll axis is kept as it is. Callers must have checked scrollList.
Vector2 ScrollPool::PositionAt(double scrolled) const {
    Vector2 position = scrollList->GetAnchoredPosition();
    // Adding 0 turns -0, which scripts would print, into 0.
    position[GetAxis()] = static_cast<float>(ScrollSign(GetAxis()) * scrolled + 0);
    return position;
}

// The start is 0 on the horizontal axis and 1, the top, on the vertical one. With pivot and
// anchors there, a change of length leaves the start of the content in place. The other axis keeps
// its settings.
void ScrollPool::SetListPivot() {
    const int axis = GetAxis();
    if (axis == noAxis) return;
    const auto atStart = [axis](Vector2 fraction) {
        fraction[axis] = axis == 0 ? 0 : 1;
        return fraction;
    };
    const Ref<UiRect> list = scrollList;
    list->SetPivot(atStart(list->GetPivot()));
    list->SetAnchorMin(atStart(list->GetAnchorMin()));
    list->SetAnchorMax(atStart(list->GetAnchorMax()));
}

void ScrollPool::InitListSize(int num) {
    const int axis = GetAxis();
    if (axis == noAxis || !scrollList) return;
    // Adding a whole line to the index reaches the line after the last, even when the last is
    // partly filled. Ten cards at three to a line ask for index 13, which has 12 / 3 = 4 lines
    // before it. That offset includes one gap too many.
    listLength = num <= 0 ? 0 : GetOffset(num + GetLineLength()) - GetSpacing() + GetTrailingPadding(axis);
    Vector2 size = scrollList->GetSizeDelta();
    size[axis] = static_cast<float>(listLength);
    scrollList->SetSizeDelta(size);
}

// Moves cards without filling them, by the view index they hold themselves rather than by their
// key, which is a data index.
void ScrollPool::PlaceLiveCards() {
    for (const auto& [dataIndex, card] : curCards) {
        if (card) InitCardPos(std::clamp(card->GetIdx(), 1, dataNum), card->GetUiRect());
    }
}

void ScrollPool::AnimateCard(ScrollPoolObj& card) {
    float across = 1;
    if (const int axis = GetAxis(); axis != noAxis) {
        const UiRect& rect = card.GetUiRect();
        // Positions downwards are negative, hence the absolute value. A card at 200 with a length
        // of 100 has its centre at 250; scrolled by 100 in a view of 300, it is at 150 / 300 =
        // 0.5.
        const double centre = std::abs(rect.GetAnchoredPosition()[axis]) + rect.GetRect().Size()[axis] / 2;
        across = Clamp01(static_cast<float>((centre - GetScrolled()) / viewLength));
    }
    card.SetAnimationProgress(cellAnimTarget, across);
}

}  // namespace ringside
