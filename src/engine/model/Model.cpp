/*
 * Loads a glTF file as a template and a list of the assets made for it, and finds nodes and assets
 * in these by name. The reference counts noted at loading are the mark against which
 * `HasPartInUse` later tells outside use.
 */
#include "engine/model/Model.h"

#include "engine/model/GltfImporter.h"
#include "engine/scene/Instantiate.h"

namespace ringside {

void Model::Describe(Class<Model>& c) {
    c.Base<Asset>().Field("prefab", &Model::_prefab, Access::ReadOnly);
}

Ref<Object> Model::LoadGltf(const AssetFile& file) {
    const Ref<Model> model = New<Model>();
    model->name = file.Stem();
    model->_prefab = SceneObject::CreateTemplate(model->name);
    try {
        std::vector<Ref<Asset>> assets = ImportGltf(file, *model->_prefab);
        for (Ref<Asset>& asset : assets) {
            // The count includes the reference in `assets`, which passes to the part. If it was 3
            // here, 4 later means that someone else holds the asset.
            const int references = asset->GetReferenceCount();
            model->_parts.push_back({std::move(asset), references});
        }
    } catch (const std::exception&) {
        DestroyImmediate(model);
        throw;
    }
    return model;
}

Ref<Object> Model::FindPart(std::string_view part, const ClassInfo& wanted) {
    Ref<Object> node;
    if (ClassOf<SceneObject>().IsA(wanted) || wanted.IsA(ClassOf<Component>())) {
        // The first node of that name wins, also over an asset, and the root is left out.
        _prefab->VisitTree(true, [&](SceneObject& object) {
            if (!node && object.name == part && _prefab != &object) node = object;
        });
    }
    if (node) return node;
    const auto found = std::ranges::find_if(
        _parts, [&](const Part& own) { return own.asset->name == part && own.asset->GetClass().IsA(wanted); });
    return found == _parts.end() ? nullptr : found->asset;
}

Ref<Object> Model::ConvertTo(const ClassInfo& wanted) {
    return &wanted == &ClassOf<SceneObject>() ? _prefab : nullptr;
}

bool Model::HasPartInUse() const {
    return (_prefab && IsReferredToFromOutside(*_prefab, _prefab)) || std::ranges::any_of(_parts, [](const Part& part) {
               return part.asset->GetReferenceCount() > part.ownReferences;
           });
}

void Model::TearDown() {
    DestroyImmediate(_prefab);
    // The list is emptied first, so nothing reaches a part through `_parts` while it is destroyed.
    for (const Part& part : std::exchange(_parts, {})) DestroyImmediate(part.asset);
}

}  // namespace ringside
