#pragma once

#include "engine/assets/AssetFile.h"
#include "engine/scene/SceneObject.h"

namespace ringside {

/// Builds the default scene of a glTF 2.0 file under `root`, and gives the assets that it made. Of a material only the
/// base colour, its texture with its sampler, and whether it has two sides count. Whatever else the file holds that the
/// model goes without, such as morph targets, cameras and further texture coordinates, is logged as a warning with the
/// path of its field.
std::vector<Ref<Asset>> ImportGltf(const AssetFile& file, SceneObject& root);

}  // namespace ringside
