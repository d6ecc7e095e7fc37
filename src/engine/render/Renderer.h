#pragma once

#include "engine/render/DrawItem.h"
#include "engine/scene/Component.h"

namespace ringside {

/// Something that cameras draw, while it is enabled and its object's layer is in their culling mask.
///
/// Its materials start out shared with every other user. `GetMaterials` swaps them for copies that are the renderer's
/// own, so that changing one changes nothing else.
class Renderer : public Component {
public:
    using Materials = std::vector<Ref<Material>>;

    static void Describe(Class<Renderer>& c);

    /// The materials as they are, shared or not.
    const Materials& GetSharedMaterials() const { return _materials; }
    Ref<Material> GetSharedMaterial() const { return _materials.empty() ? nullptr : _materials[0]; }

    /// The renderer's own instances, which are made on the first call. An empty slot stays empty.
    const Materials& GetMaterials();
    Ref<Material> GetMaterial();

    /// One for each submesh; any further ones draw the last submesh again.
    void SetMaterials(Materials materials) { _materials = std::move(materials); }
    /// The first.
    void SetMaterial(const Ref<Material>& material);

    /// Adds its draw calls. It must call nothing back and leave the scene alone.
    virtual void Submit(const View& view, std::vector<DrawItem>& items) = 0;

    /// Among blended things a higher order draws later, whatever their queues and distances.
    int sortingOrder = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// Adds `item` once for each material.
    void SubmitMesh(DrawItem item, std::vector<DrawItem>& items) const;
    /// For renderers that need no material of their own: the first, or else a plain unlit one.
    const Material& GetMaterialOrUnlit() const;

private:
    Materials _materials;
    uint64_t _ticket = 0;
};

/// Draws a mesh with its object's pose.
class MeshRenderer : public Renderer {
public:
    static void Describe(Class<MeshRenderer>& c);

    void Submit(const View& view, std::vector<DrawItem>& items) override;

    Ref<Mesh> mesh;
};

}  // namespace ringside
