/*
 * Registers each field of the device profile under its own name in the class description; a field
 * added to the struct stays out of it until it is listed here.
 */
#include "engine/device/DeviceProfile.h"

namespace ringside {

void DeviceProfile::Describe(Class<DeviceProfile>& c) {
    c.Field("platform", &DeviceProfile::platform)
        .Field("processor", &DeviceProfile::processor)
        .Field("pointerBytes", &DeviceProfile::pointerBytes)
        .Field("screenWidth", &DeviceProfile::screenWidth)
        .Field("screenHeight", &DeviceProfile::screenHeight)
        .Field("screenDensity", &DeviceProfile::screenDensity)
        .Field("memoryMegabytes", &DeviceProfile::memoryMegabytes)
        .Field("network", &DeviceProfile::network);
}

}  // namespace ringside
