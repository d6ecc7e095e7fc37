#pragma once

#include "engine/script/Binding.h"

namespace ringside {

/// The engine's classes that scripts reach by name. Content can name them too.
std::vector<Binding> GetEngineBindList();

/// Lets content name the engine's classes, and adds a loader for each kind of file that the engine reads.
void RegisterEngineContent();

}  // namespace ringside
