#pragma once

#include <gmock/gmock.h>

#include "engine/device/Input.h"
#include "engine/render/Graphics.h"

namespace ringside {

// `Graphics::ReadScreen().GetPixel(x, y)` draws the world as it stands, in the real context.

inline void PrintTo(const Color& color, std::ostream* out) {
    *out << '(' << color.r << ", " << color.g << ", " << color.b << ", " << color.a << ')';
}

/// Matches a colour whose red, green and blue are each within a fiftieth.
MATCHER_P3(IsRgb, r, g, b, "") {
    return glm::all(glm::lessThan(glm::abs(Vector3(arg.ToVector()) - Vector3(r, g, b)), Vector3(0.02f)));
}

/// The bytes of a PNG of one colour.
inline std::string SolidPng(int width, int height, const Color& color) {
    Image image(width, height);
    for (size_t i = 0; i < image.bytes.size(); ++i) image.bytes[i] = RoundToInt(color.ToVector()[i % 4] * 255);
    return image.ToPng();
}

/// Presses and lifts the mouse, which takes the next two frames.
inline void PostTap(Vector2 position) {
    Input::Post({PointerEvent::Kind::Down, position});
    Input::Post({PointerEvent::Kind::Up, position});
}

}  // namespace ringside
