#pragma once

#include <span>

#include "engine/core/Bounds.h"
#include "engine/render/GpuAsset.h"

namespace ringside {

/// Up to four bones that move a vertex. The weights add up to 1.
struct BoneWeight {
    glm::ivec4 bones;
    Vector4 weights;
};

/// How a run of indices is drawn: three to a triangle, two to a line, or one to a point of a pixel.
enum class MeshTopology { Triangles, Lines, Points };

/// A run of a mesh's indices.
struct IndexRange {
    static void Describe(Class<IndexRange>& c) {
        c.Field("first", &IndexRange::first)
            .Field("count", &IndexRange::count)
            .Field("topology", &IndexRange::topology);
    }

    uint32_t first = 0;
    uint32_t count = 0;
    MeshTopology topology = MeshTopology::Triangles;
};

/// Triangles, whose front is the side from which they look clockwise, unless a submesh says it is lines or points.
/// Fill the arrays, then call `MarkChanged`.
///
/// A vertex array that is not as long as `positions` counts as absent: normals then face -z and colours are white. A
/// mesh with an index beyond its vertices is logged and not drawn.
class Mesh : public GpuAsset {
public:
    static void Describe(Class<Mesh>& c);

    /// One submesh for each part, in order, drawn as the part's first. Each part's bone indices move past the bind
    /// poses of those before it.
    static Ref<Mesh> Combine(std::span<const Ref<Mesh>> parts);

    /// Empties every array and keeps its memory.
    void Clear();
    /// Two triangles over the last four vertices, which run clockwise.
    void AddQuadIndices();

    size_t GetSubmeshCount() const { return std::max<size_t>(submeshes.size(), 1); }
    IndexRange GetSubmesh(size_t index) const;
    bool IsSkinned() const { return !bindPoses.empty() && boneWeights.size() == positions.size(); }
    /// Of the positions, as of the last change.
    const Bounds& GetBounds() const;

    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<BoneWeight> boneWeights;
    std::vector<uint32_t> indices;
    /// Each is drawn with a material of its own. None means one of all the indices.
    std::vector<IndexRange> submeshes;
    /// From the mesh's space to each bone's.
    std::vector<Matrix4> bindPoses;

private:
    void Append(const Mesh& part);

    mutable Bounds _bounds;
    mutable uint64_t _boundsVersion = 0;
};

}  // namespace ringside
