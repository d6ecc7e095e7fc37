#pragma once

namespace ringside {

/// Puts a stand-in that works on a desktop behind each of `PlatformServices` and `AndroidNames`. None of them reads a
/// file, starts a thread or shows anything before it is used. Their knobs are in the setting "standIns".
void InstallLocalServices();

}  // namespace ringside
