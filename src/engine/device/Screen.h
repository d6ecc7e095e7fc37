#pragma once

#include "engine/device/DeviceProfile.h"

namespace ringside {

/// The surface that the player sees, in pixels from its bottom left. It starts at the device profile's size and then
/// follows the window.
class Screen {
public:
    static void Describe(Class<Screen>& c);

    static int Width() { return Get()._size.x; }
    static int Height() { return Get()._size.y; }
    static Vector2 Size() { return Get()._size; }
    /// Dots per inch; 0 when unknown.
    static float Density() { return DeviceProfile::Current().screenDensity; }

    /// For the window, and for tests that stand in for it.
    static void Resize(int width, int height) { Get()._size = Limited(width, height); }

    /// Whether the system is kept from dimming the screen.
    static bool IsKeptAwake() { return Get()._keptAwake; }
    static void KeepAwake(bool awake) { Get()._keptAwake = awake; }

private:
    static Screen& Get() { return Service<Screen>(); }
    static glm::ivec2 Limited(int width, int height);

    glm::ivec2 _size = Limited(DeviceProfile::Current().screenWidth, DeviceProfile::Current().screenHeight);
    bool _keptAwake = false;
};

}  // namespace ringside
