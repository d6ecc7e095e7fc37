/*
 * Poses a mesh by its bones, either by handing matrices to the draw item or by computing the
 * vertices on the CPU. Both ways start from `UpdateSkin`, which fills `_skin` with matrices from
 * mesh space to world space. `Submit` picks the CPU, through `BakeMesh`, when there are more bind
 * poses than `maxGpuBones`.
 */
#include "engine/render/SkinnedMeshRenderer.h"

namespace ringside {

void SkinnedMeshRenderer::Describe(Class<SkinnedMeshRenderer>& c) {
    c.Base<Renderer>()
        .Field("mesh", &SkinnedMeshRenderer::mesh)
        .Field("bones", &SkinnedMeshRenderer::bones)
        .Field("rootBone", &SkinnedMeshRenderer::rootBone)
        .Holds(&SkinnedMeshRenderer::_baked);
}

void SkinnedMeshRenderer::BakeMesh(Mesh& baked) {
    baked.Clear();
    if (!mesh) return;
    baked.positions = mesh->positions;
    baked.normals = mesh->normals;
    baked.uv = mesh->uv;
    baked.colors = mesh->colors;
    baked.indices = mesh->indices;
    baked.submeshes = mesh->submeshes;
    if (!mesh->IsSkinned()) return;

    UpdateSkin();
    const Matrix4 toLocal = inverse(GetTransform().GetWorldMatrix());
    // The baked mesh is drawn with the object's own matrix, so the world part has to come out here
    // or it would apply twice. `_skin` holds local matrices from now until the next `UpdateSkin`.
    for (Matrix4& matrix : _skin) matrix = toLocal * matrix;

    const bool hasNormals = baked.normals.size() == baked.positions.size();
    for (size_t i = 0; i < baked.positions.size(); ++i) {
        const auto& [indices, weights] = mesh->boneWeights[i];
        Matrix4 blend(0);
        for (int k = 0; k < 4; ++k) {
            // An index past the last matrix uses the last one instead of reading beyond the
            // vector.
            if (weights[k] != 0) blend += _skin[std::min<size_t>(indices[k], _skin.size() - 1)] * weights[k];
        }
        baked.positions[i] = blend * Vector4(baked.positions[i], 1);
        // With w = 0 a bone's translation does not affect the normal.
        if (hasNormals) baked.normals[i] = Normalized(Vector3(blend * Vector4(baked.normals[i], 0)));
    }
}

void SkinnedMeshRenderer::Submit(const View&, std::vector<DrawItem>& items) {
    if (!mesh) return;
    DrawItem item{.mesh = mesh.Get(), .matrix = GetTransform().GetWorldMatrix()};
    if (mesh->bindPoses.size() > maxGpuBones) {
        if (!_baked) _baked = New<Mesh>();
        BakeMesh(*_baked);
        item.mesh = _baked.Get();
    } else if (mesh->IsSkinned()) {
        UpdateSkin();
        item.skin = _skin;
        item.matrix = _skin[0];
        // Column 3 is the translation. It is replaced because `_skin[0]` includes a bind pose, so
        // its translation need not be where any bone is.
        item.matrix[3] = Vector4((rootBone ? *rootBone : GetTransform()).GetPosition(), 1);
    }
    SubmitMesh(item, items);
}

void SkinnedMeshRenderer::UpdateSkin() {
    _skin.resize(mesh->bindPoses.size());
    for (size_t i = 0; i < _skin.size(); ++i) {
        const bool hasBone = i < bones.size() && bones[i];
        // `bones` may be shorter than the bind poses or have empty entries; such vertices move
        // with the object itself.
        _skin[i] = hasBone ? bones[i]->GetWorldMatrix() * mesh->bindPoses[i] : GetTransform().GetWorldMatrix();
    }
}

}  // namespace ringside
