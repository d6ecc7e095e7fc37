/*
 * Joins meshes, adds quads and works out bounds. `Combine` appends its parts one by one to an
 * empty mesh, and each step shifts the part's vertex and bone indices past what is already there.
 * The bounds are cached by version, so edits to the public arrays count only after `MarkChanged`.
 */
#include "engine/render/Mesh.h"

namespace ringside {
namespace {

/// Keeps `all` in step with the positions when only some of the parts have the attribute.
template <class T>
void AppendAttribute(std::vector<T>& all, size_t before, const std::vector<T>& part, size_t count, const T& absent) {
    // With 4 vertices before and a part of 3 that has the attribute, an empty array is first
    // filled to 4, then grows to 7. If no part has it, the array stays empty and so absent.
    if (part.size() == count) {
        all.resize(before, absent);
        all.insert(all.end(), part.begin(), part.end());
    } else if (!all.empty()) {
        all.resize(before + count, absent);
    }
}

}  // namespace

void Mesh::Describe(Class<Mesh>& c) {
    c.Base<Asset>()
        .Field("positions", &Mesh::positions, Access::SavedOnly)
        .Field("normals", &Mesh::normals, Access::SavedOnly)
        .Field("uv", &Mesh::uv, Access::SavedOnly)
        .Field("colors", &Mesh::colors, Access::SavedOnly)
        .Field("indices", &Mesh::indices, Access::SavedOnly)
        .Field("submeshes", &Mesh::submeshes, Access::SavedOnly)
        .PlainProperty("vertexCount", [](Mesh& self) { return static_cast<int>(self.positions.size()); })
        .PlainProperty("subMeshCount", [](Mesh& self) { return static_cast<int>(self.GetSubmeshCount()); });
}

Ref<Mesh> Mesh::Combine(std::span<const Ref<Mesh>> parts) {
    const Ref<Mesh> combined = New<Mesh>();
    for (const Ref<Mesh>& part : parts) combined->Append(*part);
    return combined;
}

void Mesh::Append(const Mesh& part) {
    const size_t before = positions.size();
    const size_t count = part.positions.size();
    positions.insert(positions.end(), part.positions.begin(), part.positions.end());
    AppendAttribute(normals, before, part.normals, count, {0, 0, -1});
    AppendAttribute(uv, before, part.uv, count, {});
    AppendAttribute(colors, before, part.colors, count, Color::White());
    AppendAttribute(boneWeights, before, part.boneWeights, count, {});

    // Must run before the part's bind poses are added: with 2 already there, the part's bone 1
    // becomes 3. Starting at `before` spares weights that were shifted earlier.
    for (size_t i = before; i < boneWeights.size(); ++i) boneWeights[i].bones += static_cast<int>(bindPoses.size());
    bindPoses.insert(bindPoses.end(), part.bindPoses.begin(), part.bindPoses.end());

    // Pushed before the indices are, as their present number is where the new run starts. The
    // part's own submeshes merge into this one.
    submeshes.push_back({static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(part.indices.size()),
                         part.GetSubmesh(0).topology});
    for (const uint32_t index : part.indices) indices.push_back(static_cast<uint32_t>(before) + index);
}

void Mesh::Clear() {
    const auto clear = [](auto&... arrays) { (arrays.clear(), ...); };
    clear(positions, normals, uv, colors, boneWeights, indices, submeshes, bindPoses);
    MarkChanged();
}

void Mesh::AddQuadIndices() {
    // Needs at least four positions, since the subtraction is unsigned. With 8 positions the
    // indices are 4, 5, 6 and 4, 6, 7.
    const auto first = static_cast<uint32_t>(positions.size() - 4);
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

// Without submeshes the index is ignored; otherwise one out of range throws.
IndexRange Mesh::GetSubmesh(size_t index) const {
    return submeshes.empty() ? IndexRange{0, static_cast<uint32_t>(indices.size())} : submeshes.at(index);
}

const Bounds& Mesh::GetBounds() const {
    // Stores the current version and compares the previous one in a single step.
    if (std::exchange(_boundsVersion, GetVersion()) == GetVersion()) return _bounds;
    // Starts from a real vertex so that the box need not reach the origin.
    Vector3 low = positions.empty() ? Vector3() : positions[0], high = low;
    for (const Vector3& position : positions) {
        low = min(low, position);
        high = max(high, position);
    }
    // Centre and half size: from 1 to 5 gives 3 and 2.
    _bounds = {(low + high) / 2.f, (high - low) / 2.f};
    return _bounds;
}

}  // namespace ringside
