/*
 * Builds and caches the mesh of a UI graphic, and lets effects on the same object alter it.
 * GetMesh clears and refills the mesh through BuildMesh only when something has changed, then runs
 * the enabled effects in component order. Effects do not touch the mesh on their own: their
 * setters mark the graphic dirty and wait for the next GetMesh.
 */
#include "engine/ui/UiGraphic.h"

namespace ringside {

void UiGraphic::Describe(Class<UiGraphic>& c) {
    c.Base<UiComponent>()
        .Property("color", &UiGraphic::GetColor, &UiGraphic::SetColor)
        .Field("material", &UiGraphic::material)
        .Field("raycastTarget", &UiGraphic::raycastTarget)
        .Holds(&UiGraphic::_mesh);
}

void UiGraphic::AddQuad(Mesh& mesh, const Rect& place, const Rect& uv, const Color& color) {
    // Corners are fractions of the rectangle with y upwards, so (0, 1) is the top left in both
    // place and uv.
    for (const Vector2& corner : {Vector2(0, 1), Vector2(1, 1), Vector2(1, 0), Vector2(0, 0)}) {
        mesh.positions.emplace_back(place.Min() + corner * place.Size(), 0);
        mesh.uv.push_back(uv.Min() + corner * uv.Size());
        mesh.colors.push_back(color);
    }
    mesh.AddQuadIndices();
}

const Mesh& UiGraphic::GetMesh() {
    const Rect& rect = GetUiRect().GetRect();
    if (!_mesh) _mesh = New<Mesh>();
    // IsOutdated stands first because an override may record what it has seen, as UiImage does.
    // Behind _dirty it could be skipped, and the same change would cause a second rebuild.
    if (!IsOutdated() && !_dirty && rect == _builtFor) return *_mesh;

    // Cleared before building, so a MarkDirty during the build still leads to another one.
    _dirty = false;
    _builtFor = rect;
    _mesh->Clear();
    BuildMesh(*_mesh, rect);
    for (const Ref<Component>& component : GetSceneObject().GetComponents()) {
        if (auto* effect = RunningAs<UiMeshEffect>(component)) effect->ModifyMesh(*_mesh);
    }
    _mesh->MarkChanged();
    return *_mesh;
}

void UiMeshEffect::Describe(Class<UiMeshEffect>& c) {
    c.Base<UiComponent>();
}

void UiMeshEffect::MarkDirty() {
    if (const auto graphic = IsAlive() ? GetSceneObject().GetComponent<UiGraphic>() : nullptr) graphic->MarkDirty();
}

void UiOutline::Describe(Class<UiOutline>& c) {
    c.Base<UiMeshEffect>()
        .Property("color", &UiOutline::GetColor, &UiOutline::SetColor)
        .Property("distance", &UiOutline::GetDistance, &UiOutline::SetDistance);
}

void UiOutline::SetColor(const Color& color) {
    if (std::exchange(_color, color) != color) MarkDirty();
}

void UiOutline::SetDistance(Vector2 distance) {
    if (std::exchange(_distance, distance) != distance) MarkDirty();
}

void UiOutline::ModifyMesh(Mesh& mesh) {
    constexpr int directions = 8;
    // Fixed before the loop, as the vectors grow within it. The result has nine times the
    // vertices: a quad's 4 become 36, and a second outline makes them 324.
    const auto vertexCount = static_cast<uint32_t>(mesh.positions.size());
    // Outlines on outlines multiply.
    if (vertexCount > 100'000) return;

    // The graphic's own vertices keep their numbers, for the effects that follow; only their triangles go last.
    const std::vector<uint32_t> own = std::exchange(mesh.indices, {});
    for (uint32_t copy = 1; copy <= directions; ++copy) {
        const float angle = glm::two_pi<float>() * static_cast<float>(copy) / directions;
        const Vector3 offset(_distance * Vector2(std::cos(angle), std::sin(angle)), 0);
        for (uint32_t i = 0; i < vertexCount; ++i) {
            mesh.positions.push_back(mesh.positions[i] + offset);
            mesh.uv.push_back(mesh.uv[i]);
            // The vertex's own alpha fades its outline too: 0.5 in _color and 0.4 in the vertex
            // give 0.2.
            mesh.colors.push_back(_color * Color{1, 1, 1, mesh.colors[i].a});
        }
        for (const uint32_t index : own) mesh.indices.push_back(index + copy * vertexCount);
    }
    // Triangles are drawn in index order, so the graphic covers its outline.
    mesh.indices.insert(mesh.indices.end(), own.begin(), own.end());
}

}  // namespace ringside
