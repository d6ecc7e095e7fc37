#pragma once

#include "engine/core/ClassInfo.h"

namespace ringside {

/// Every class of the game that content may name, for the engine to register when it starts.
std::vector<const ClassInfo*> GetGameClasses();

/// Chooses the platform's services. Call it once an engine runs.
void InstallGameServices();

/// Does that and loads the first scene, whose root boots in the frames that follow. False when the package lacks it.
bool StartClient();

}  // namespace ringside
