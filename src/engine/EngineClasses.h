#pragma once

#include "engine/script/Binding.h"

namespace ringside {

/// The engine's classes that scripts reach by name. Content can name them too.
std::vector<Binding> GetEngineBindList();

/// The classes among the bindings, without the enumerations.
std::vector<const ClassInfo*> ClassesOf(const std::vector<Binding>& bindings);

/// Every class of the engine that content may name: those of the bind list, and a few that scripts do not reach.
std::vector<const ClassInfo*> GetEngineClasses();

/// Adds a loader for each kind of file that the engine reads.
void AddEngineLoaders();

}  // namespace ringside
