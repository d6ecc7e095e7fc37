#pragma once

#include "engine/core/ClassInfo.h"

namespace ringside {

/// Every class of the game that content may name, for the engine to register when it starts.
std::vector<const ClassInfo*> GetGameClasses();

/// Chooses the platform's services. Call it once an engine runs.
void InstallGameServices();

/// Does that and loads the first scene, whose root boots in the frames that follow. False when the package lacks it.
/// Throws an `Error` that names a setting of the wrong type, or one that could never serve.
bool StartClient();

/// Ends the process with `status` once a run has saved what outlives it: the preferences go with the root, and every
/// file that the client keeps is replaced whole, so taking the engine apart would only cost time. Where a leak check is
/// to watch the teardown, it returns instead.
void EndAtOnce(int status);

}  // namespace ringside
