#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace ringside {

/// Draws a mesh whose vertices follow bones, wherever its own object is.
class SkinnedMeshRenderer : public Renderer {
public:
    /// As many as every driver takes in one block. A mesh with more is skinned on the CPU.
    static constexpr size_t maxGpuBones = 341;

    static void Describe(Class<SkinnedMeshRenderer>& c);

    /// Makes `baked` the present pose, in this object's space and without bones.
    void BakeMesh(Mesh& baked);

    void Submit(const View& view, std::vector<DrawItem>& items) override;

    Ref<Mesh> mesh;
    /// One for each of the mesh's bind poses. The vertices of a missing bone stay where the mesh has them.
    std::vector<Ref<Transform>> bones;
    /// Where the figure counts as being when things are sorted by distance; this object when there is none.
    Ref<Transform> rootBone;

private:
    void UpdateSkin();

    std::vector<Matrix4> _skin;
    Ref<Mesh> _baked;
};

}  // namespace ringside
