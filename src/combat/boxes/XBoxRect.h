#pragma once

#include "engine/core/Class.h"

namespace ringside {

// Combat counts in whole numbers: hit boxes in hundredths of a world unit, movement in thousandths. Fights replay to
// the last unit, so the products below stay in single precision and in this order. Whatever does not fit saturates.

inline int ToHundredths(float world) {
    return RoundToInt(world * 100.f);
}

inline int ToThousandths(float world) {
    return RoundToInt(world * 100.f * 10.f);
}

inline int Saturate(int64_t units) {
    return static_cast<int>(
        std::clamp<int64_t>(units, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

inline int SaturatedSum(int64_t a, int64_t b) {
    return Saturate(a + b);
}

/// A rectangle in the side view. All four edges belong to it, so rectangles that only touch meet. One with a negative
/// size, as a new one has, stands for none and meets nothing.
struct XBoxRect {
    static void Describe(Class<XBoxRect>& c) {
        c.Field("MinX", &XBoxRect::MinX)
            .Field("MinY", &XBoxRect::MinY)
            .Field("Width", &XBoxRect::Width)
            .Field("Height", &XBoxRect::Height);
    }

    /// A configured box for an owner at (x, y) whose `facing` is 1 or -1.
    static XBoxRect Place(int x, int y, int facing, int64_t offsetX, int64_t offsetY, int64_t halfWidth,
                          int64_t height) {
        return {Saturate(x + offsetX * facing - halfWidth), Saturate(y + offsetY), Saturate(2 * halfWidth),
                Saturate(height)};
    }

    /// None when they do not meet.
    static XBoxRect Overlap(const XBoxRect& a, const XBoxRect& b) {
        if (!a.Meets(b)) return {};
        const int x = std::max(a.MinX, b.MinX);
        const int y = std::max(a.MinY, b.MinY);
        return {x, y, static_cast<int>(std::min(a.MaxX(), b.MaxX()) - x),
                static_cast<int>(std::min(a.MaxY(), b.MaxY()) - y)};
    }

    int64_t MaxX() const { return int64_t{MinX} + Width; }
    int64_t MaxY() const { return int64_t{MinY} + Height; }
    bool IsNone() const { return Width < 0; }

    bool Meets(const XBoxRect& other) const {
        return std::min(MaxX(), other.MaxX()) >= std::max(MinX, other.MinX) &&
               std::min(MaxY(), other.MaxY()) >= std::max(MinY, other.MinY);
    }

    friend bool operator==(const XBoxRect&, const XBoxRect&) = default;

    int MinX = 0;
    int MinY = 0;
    int Width = -1;
    int Height = -1;
};

/// A body, and what is left of this logic frame's move.
struct XBodyMoveRectBox : XBoxRect {
    int MoveX = 0;
    int MoveY = 0;
};

}  // namespace ringside
