#pragma once

#include "engine/device/DeviceProfile.h"

namespace ringside {

/// Such a device gets smaller caches. Scripts ask through `XUtility`.
inline bool IsLowMemoryDevice() {
    return DeviceProfile::Current().memoryMegabytes < 1100;
}

}  // namespace ringside
