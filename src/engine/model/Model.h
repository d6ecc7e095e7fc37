#pragma once

#include "engine/assets/AssetFile.h"
#include "engine/scene/SceneObject.h"

namespace ringside {

/// What a glTF file holds: a template, and the meshes, materials, textures and clips that it uses.
///
/// Asked for as a scene object, a model gives its template. That has an animator with a looping state for each clip, if
/// there are any. "Path#name" is the node, mesh, material or clip of that name.
class Model : public Asset {
public:
    static void Describe(Class<Model>& c);

    /// The loader of ".gltf" and ".glb".
    static Ref<Object> LoadGltf(const AssetFile& file);

    Ref<Object> FindPart(std::string_view part, const ClassInfo& wanted) override;
    Ref<Object> ConvertTo(const ClassInfo& wanted) override;
    bool HasPartInUse() const override;

private:
    struct Part {
        Ref<Asset> asset;
        /// How many references the model itself accounts for.
        int ownReferences;
    };

    void TearDown() override;

    Ref<SceneObject> _prefab;
    std::vector<Part> _parts;
};

}  // namespace ringside
