/*
 * Hands the meshes of enabled renderers to the drawing code as draw items. `OnEnable` registers a
 * renderer with the Graphics service. When `Submit` is called, `MeshRenderer` drops a mesh that is
 * out of view and otherwise lets `SubmitMesh` append one item per material slot. Material slots
 * hold shared references until `GetMaterials` replaces them with clones marked with the renderer's
 * instance id.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Graphics.h"
#include "engine/scene/Transform.h"

namespace ringside {
namespace {

/// Whether all of the box lies beyond one of the view's six planes.
bool IsOutOfSight(const Bounds& box, const Matrix4& toClip) {
    // In clip space a visible point has x, y and z between -w and w. The box is rejected when all
    // eight corners fail against the same plane: with x = 5 and w = 4 at every corner,
    // `allAbove.x` stays true. A box whose corners fail against different planes is kept, even if
    // none of it shows.
    glm::bvec3 allBelow(true), allAbove(true);
    for (int i = 0; i < 8; ++i) {
        const Vector4 corner = toClip * Vector4(box.Corner(i), 1);
        allBelow = allBelow && lessThan(Vector3(corner), Vector3(-corner.w));
        allAbove = allAbove && greaterThan(Vector3(corner), Vector3(corner.w));
    }
    return any(allBelow) || any(allAbove);
}

}  // namespace

void Renderer::Describe(Class<Renderer>& c) {
    c.Base<Component>()
        .Field("materials", &Renderer::_materials, Access::SavedOnly)
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Property("sharedMaterials", &Renderer::GetSharedMaterials, &Renderer::SetMaterials, Access::ScriptOnly)
        .Property("sharedMaterial", &Renderer::GetSharedMaterial, &Renderer::SetMaterial, Access::ScriptOnly)
        .Property("material", &Renderer::GetMaterial, &Renderer::SetMaterial, Access::ScriptOnly)
        .Method<&Renderer::GetMaterials>("GetMaterials");
}

const Renderer::Materials& Renderer::GetMaterials() {
    for (Ref<Material>& material : _materials) {
        // The owner id makes repeated calls cheap, as a slot that was cloned for this renderer is
        // left alone. A clone that belongs to another renderer is cloned again. Two slots with the
        // same shared material end up with separate clones.
        if (!material || material->_ownerId == GetInstanceId()) continue;
        material = material->Clone();
        material->_ownerId = GetInstanceId();
    }
    return _materials;
}

Ref<Material> Renderer::GetMaterial() {
    GetMaterials();
    return GetSharedMaterial();
}

void Renderer::SetMaterial(const Ref<Material>& material) {
    if (_materials.empty()) _materials.emplace_back();
    _materials[0] = material;
}

void Renderer::OnEnable() {
    _ticket = Service<Graphics>().renderers.Add(this);
}

void Renderer::OnDisable() {
    Service<Graphics>().renderers.RemoveTicket(_ticket);
}

void Renderer::SubmitMesh(DrawItem item, std::vector<DrawItem>& items) const {
    item.sortingOrder = sortingOrder;
    for (size_t i = 0; i < _materials.size(); ++i) {
        // With two submeshes and three materials the indices are 0, 1, 1. Without materials
        // nothing is added.
        item.range = item.mesh->GetSubmesh(std::min(i, item.mesh->GetSubmeshCount() - 1));
        item.material = _materials[i] ? _materials[i].Get() : nullptr;
        items.push_back(item);
    }
}

const Material& Renderer::GetMaterialOrUnlit() const {
    return !_materials.empty() && _materials[0] ? *_materials[0] : Service<Graphics>().GetUnlitMaterial();
}

void MeshRenderer::Describe(Class<MeshRenderer>& c) {
    c.Base<Renderer>().Field("mesh", &MeshRenderer::mesh);
}

void MeshRenderer::Submit(const View& view, std::vector<DrawItem>& items) {
    if (!mesh) return;
    const Matrix4& matrix = GetTransform().GetWorldMatrix();
    // The bounds are in the mesh's own space, so the object's matrix has to be part of the
    // product.
    if (IsOutOfSight(mesh->GetBounds(), view.projection * view.worldToCamera * matrix)) return;
    SubmitMesh({.mesh = mesh.Get(), .matrix = matrix}, items);
}

}  // namespace ringside
