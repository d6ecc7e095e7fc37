#pragma once

#include "ui/scroll/CardSizes.h"
#include "ui/scroll/ScrollPool.h"

namespace ringside {

/// A list of one row or one column.
class LinearScrollPool : public ScrollPool {
public:
    static void Describe(Class<LinearScrollPool>& c);

    void OnObjSizeChanged(int idx) override;

    float spacing = 0;
    /// Each item is as long as its card was when it was last live; until then, as long as the template.
    bool variableSize = false;

protected:
    explicit LinearScrollPool(int axis) : _axis(axis) {}

private:
    int GetAxis() const override { return _axis; }
    float GetSpacing() const override { return spacing; }
    int GetMaxPoolSize() override { return CountLinesInView(); }
    double GetOffset(int index) const override;
    int GetStartIndex() const override;
    int GetEndIndex() const override;
    int GetStartIndexLimit() const override;
    void InitCardName(int dataIndex, SceneObject& card) const override;
    void InitCardPos(int index, UiRect& card) const override;
    void OnCardFilled(int index, ScrollPoolObj& card) override;

    double GetFarEdge(int index) const { return GetOffset(index + 1) - spacing; }
    /// The first view index for which `holds`, which then holds for all later ones; else the last index.
    template <class Predicate>
    int FindFirst(Predicate holds) const;

    const int _axis;
    /// By data index.
    CardSizes curSize;
};

class HorizontalScrollPool : public LinearScrollPool {
public:
    HorizontalScrollPool() : LinearScrollPool(0) {}

    static void Describe(Class<HorizontalScrollPool>& c) { c.Base<LinearScrollPool>(); }
};

class VerticalScrollPool : public LinearScrollPool {
public:
    VerticalScrollPool() : LinearScrollPool(1) {}

    static void Describe(Class<VerticalScrollPool>& c) { c.Base<LinearScrollPool>(); }
};

}  // namespace ringside
