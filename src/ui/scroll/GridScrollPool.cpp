/*
 * Works out how many cards fit in a line and derives each card's name and place from its index and
 * that number, so GetMaxPoolSize has to run before the cards are laid out.
 */
#include "ui/scroll/GridScrollPool.h"

namespace ringside {

void GridScrollPool::Describe(Class<GridScrollPool>& c) {
    c.Base<ScrollPool>().Field("spacing", &GridScrollPool::spacing).Field("startAxis", &GridScrollPool::startAxis);
}

// Lines that fill along x scroll along y, which is axis 1. A value outside the enum gives
// `noAxis`.
int GridScrollPool::GetAxis() const {
    return startAxis == Axis::Horizontal ? 1 : startAxis == Axis::Vertical ? 0 : noAxis;
}

int GridScrollPool::GetMaxPoolSize() {
    if (GetAxis() != noAxis) {
        const int across = 1 - GetAxis();
        const double room =
            scrollList->GetRect().Size()[across] - GetLeadingPadding(across) - GetTrailingPadding(across);
        // The last card needs no gap after it: a room of 320, cards of 100 and a pitch of 110 give
        // 220 / 110 + 1 = 3.
        _lineLength =
            std::clamp(FloorToInt((room - cardSize[across]) / GetPitch(across, spacing[across]) + 1), 1, maxLiveCards);
        _linesInView = CountLinesInView();
    }
    return std::max(count, _lineLength * _linesInView);
}

void GridScrollPool::InitCardName(int dataIndex, SceneObject& card) const {
    if (GetAxis() == noAxis) return;
    // With 3 cards in a line, item 5 becomes obj[2][2].
    card.name = fmt::format("obj[{0}][{1}]", (dataIndex - 1) / _lineLength + 1, (dataIndex - 1) % _lineLength + 1);
}

void GridScrollPool::InitCardPos(int index, UiRect& card) const {
    Vector2 fromCorner(padding.left, padding.top);
    if (const int axis = GetAxis(); axis != noAxis) {
        fromCorner[axis] = static_cast<float>(GetOffset(index));
        fromCorner[1 - axis] += (cardSize + spacing)[1 - axis] * static_cast<float>((index - 1) % _lineLength);
    }
    card.SetAnchoredPosition({fromCorner.x, 0 - fromCorner.y});
}

}  // namespace ringside
