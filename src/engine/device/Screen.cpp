/*
 * Publishes the screen's size and density as static properties and bounds its size.
 */
#include "engine/device/Screen.h"

namespace ringside {

void Screen::Describe(Class<Screen>& c) {
    c.StaticProperty("width", &Width).StaticProperty("height", &Height).StaticProperty("dpi", &Density);
}

glm::ivec2 Screen::Limited(int width, int height) {
    constexpr int maxSide = 8192;
    // Each side is clamped separately: 0 by 9000 becomes 1 by 8192.
    return glm::clamp(glm::ivec2(width, height), 1, maxSide);
}

}  // namespace ringside
