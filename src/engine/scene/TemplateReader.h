#pragma once

#include "engine/core/JsonMapper.h"
#include "engine/scene/SceneObject.h"

namespace ringside {

/// Builds the template that `json` spells out; docs/content.md has the format. The root is called `name` unless it
/// says otherwise, and `assets` finds whatever lies outside the tree. A fault throws and leaves nothing behind.
Ref<SceneObject> ReadTemplate(JsonView json, std::string_view name, const JsonReader::Resolver& assets);

}  // namespace ringside
