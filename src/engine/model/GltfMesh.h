#pragma once

#include "engine/model/GltfFile.h"
#include "engine/render/Mesh.h"

namespace ringside {

/// glTF is right-handed. Mirroring z brings it into our space and leaves the picture as it was.
inline const Vector3 gltfMirror = {1, 1, -1};

/// glTF's colours are linear; ours are as the screen shows them.
Color FromLinearColor(const Vector4& linear);

/// One primitive as a mesh of one submesh, without bind poses: triangles, lines or points, as its mode says. Triangles
/// without normals are shaded flat. It has bone weights when `jointCount` is above 0.
Ref<Mesh> ReadGltfPrimitive(GltfFile& file, JsonView primitive, size_t jointCount);

}  // namespace ringside
