#pragma once

#include "ui/scroll/ScrollPool.h"

namespace ringside {

/// The direction in which a grid fills each line. It scrolls along the other.
enum class Axis { Horizontal = 1, Vertical = 2 };

/// A grid of equal cards, with as many in a line as fit across the content, and at least one. At least `count` cards
/// are live.
class GridScrollPool : public ScrollPool {
public:
    static void Describe(Class<GridScrollPool>& c);

    Vector2 spacing;
    Axis startAxis = Axis::Horizontal;

private:
    int GetAxis() const override;
    float GetSpacing() const override { return spacing[GetAxis()]; }
    int GetLineLength() const override { return _lineLength; }
    int GetMaxPoolSize() override;
    void InitCardName(int dataIndex, SceneObject& card) const override;
    void InitCardPos(int index, UiRect& card) const override;

    int _lineLength = 1;
    int _linesInView = 0;
};

}  // namespace ringside
