#pragma once

#include "engine/assets/AssetFile.h"
#include "engine/scene/SceneObject.h"

namespace ringside {

/// Builds the default scene of a glTF 2.0 file under `root`, and gives the assets that it made. Morph targets, cameras
/// and lights are passed over, and of a material only the base colour counts.
std::vector<Ref<Asset>> ImportGltf(const AssetFile& file, SceneObject& root);

}  // namespace ringside
