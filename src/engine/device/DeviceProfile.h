#pragma once

#include "engine/core/Services.h"

namespace ringside {

enum class Platform { Android, iOS, OSXPlayer, WindowsPlayer, WindowsEditor, LinuxPlayer };

enum class NetworkKind { None, Carrier, LocalArea };

/// The device that the client believes it runs on, from the setting "device".
struct DeviceProfile {
    static void Describe(Class<DeviceProfile>& c);
    static DeviceProfile& Current() { return Service<DeviceProfile>(); }

    Platform platform = Platform::Android;
    std::string processor = "ARM64";
    int pointerBytes = 8;
    int screenWidth = 1280;
    int screenHeight = 720;
    /// Dots per inch; 0 when unknown.
    float screenDensity = 320;
    int memoryMegabytes = 4096;
    NetworkKind network = NetworkKind::LocalArea;
};

}  // namespace ringside
