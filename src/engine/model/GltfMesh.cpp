/*
 * Turns one glTF primitive into a mesh with a single submesh. Attributes come out of the file as
 * flat lists of numbers and are packed into vectors; the number of positions sets how many values
 * each attribute read after them must have. The corners, indexed or implied, are then rewritten as
 * plain lists of points, lines or triangles. Flat shading comes last, because it computes normals
 * from the mirrored positions and the final corner order.
 */
#include "engine/model/GltfMesh.h"

namespace ringside {
namespace {

// The values are glTF's own mode numbers, 0 to 6. Their order matters: whatever lies between
// `Points` and `Triangles` is a kind of line, and `Fan` is the highest.
enum Mode : size_t { Points, Lines, LineLoop, LineStrip, Triangles, Strip, Fan };

/// Empty when the primitive lacks the attribute. `count` is the number of vertices, once that is known.
template <int Width>
auto ReadAttribute(GltfFile& file, JsonView primitive, std::string_view name, std::optional<size_t> count) {
    std::vector<glm::vec<Width, float>> values;
    const auto accessor = primitive["attributes"].Find(name);
    if (!accessor) return values;

    const std::vector<double> numbers = file.ReadAccessor(*accessor, Width);
    values.resize(numbers.size() / Width);
    // An absent attribute has already returned empty, so only one that is there must match: 24
    // positions need 24 normals.
    if (count && values.size() != count) accessor->Fail("there must be one for each vertex");
    for (size_t i = 0; i < numbers.size(); ++i)
        values[i / Width][static_cast<int>(i % Width)] = static_cast<float>(numbers[i]);
    return values;
}

std::vector<Color> ReadColors(GltfFile& file, JsonView primitive, size_t count) {
    std::vector<Color> colors;
    const auto accessor = primitive["attributes"].Find("COLOR_0");
    if (accessor && file.At("accessors", *accessor)["type"].AsString() == "VEC3") {
        for (const Vector3& rgb : ReadAttribute<3>(file, primitive, "COLOR_0", count))
            colors.push_back(FromLinearColor({rgb, 1}));
    } else {
        // This branch also serves a primitive without colours: the read gives nothing, and the
        // list stays empty.
        for (const Vector4& rgba : ReadAttribute<4>(file, primitive, "COLOR_0", count))
            colors.push_back(FromLinearColor(rgba));
    }
    return colors;
}

std::vector<BoneWeight> ReadBoneWeights(GltfFile& file, JsonView primitive, size_t count, size_t jointCount) {
    const auto joints = ReadAttribute<4>(file, primitive, "JOINTS_0", count);
    const auto weights = ReadAttribute<4>(file, primitive, "WEIGHTS_0", count);
    // A vertex whose weights are absent or do not add up to more than 0 follows bone 0 entirely.
    std::vector<BoneWeight> bound(count, {{}, {1, 0, 0, 0}});
    for (size_t i = 0; i < std::min(joints.size(), weights.size()); ++i) {
        const float total = glm::dot(weights[i], Vector4(1));
        if (!(total > 0)) continue;
        bound[i].weights = weights[i] / total;
        for (int k = 0; k < 4; ++k) {
            // A slot without weight keeps bone 0, so its joint index is not checked.
            if (weights[i][k] == 0) continue;
            bound[i].bones[k] = TruncateToInt(joints[i][k]);
            // The cast turns a negative index into a huge one, so one comparison covers both ends.
            if (static_cast<size_t>(bound[i].bones[k]) >= jointCount) primitive.Fail("a joint index is out of range");
        }
    }
    return bound;
}

std::vector<uint32_t> ReadCorners(GltfFile& file, JsonView primitive, size_t count) {
    std::vector<uint32_t> corners;
    if (const auto accessor = primitive.Find("indices")) {
        for (const double index : file.ReadAccessor(*accessor, 1)) {
            if (index < 0 || index >= static_cast<double>(count)) accessor->Fail("a vertex index is out of range");
            corners.push_back(static_cast<uint32_t>(index));
        }
    } else {
        for (uint32_t index = 0; index < count; ++index) corners.push_back(index);
    }
    return corners;
}

/// Loops and strips become a line for each pair of neighbours.
std::vector<uint32_t> ToLines(const std::vector<uint32_t>& corners, size_t mode) {
    // An odd corner at the end has no partner and is dropped: 5 corners give 2 lines.
    if (mode == Lines) return {corners.begin(), corners.end() - static_cast<ptrdiff_t>(corners.size() % 2)};
    std::vector<uint32_t> lines;
    for (size_t i = 0; i + 1 < corners.size(); ++i) lines.insert(lines.end(), {corners[i], corners[i + 1]});
    // Corners a, b, c give ab, bc and the closing ca. With two corners the closing line would only
    // repeat the first.
    if (mode == LineLoop && corners.size() > 2) lines.insert(lines.end(), {corners.back(), corners.front()});
    return lines;
}

std::vector<uint32_t> ToTriangles(const std::vector<uint32_t>& corners, size_t mode) {
    // Their front is counter-clockwise, ours clockwise.
    std::vector<uint32_t> triangles;
    // Swapping the last two corners turns a triangle round. Every second triangle of a strip is
    // already turned, so `flip` undoes the swap there: a strip of 0, 1, 2, 3 gives 0, 2, 1 and 1,
    // 2, 3. A fan of the same corners gives 0, 2, 1 and 0, 3, 2.
    for (size_t i = 0; i + 2 < corners.size(); i += mode == Triangles ? 3 : 1) {
        const size_t flip = mode == Strip ? i % 2 : 0;
        triangles.insert(triangles.end(), {corners[mode == Fan ? 0 : i], corners[i + 2 - flip], corners[i + 1 + flip]});
    }
    return triangles;
}

/// Gives each triangle its own vertices, with its own normal.
void ShadeFlat(Mesh& mesh) {
    // Looks up one value per corner through the old indices, so these must stay untouched until
    // each attribute has been through it. An empty attribute stays empty.
    const auto unshare = [&]<class T>(std::vector<T>& attribute) {
        if (attribute.empty()) return;
        std::vector<T> own;
        own.reserve(mesh.indices.size());
        for (const uint32_t index : mesh.indices) own.push_back(attribute[index]);
        attribute = std::move(own);
    };
    unshare(mesh.positions);
    unshare(mesh.uv);
    unshare(mesh.colors);
    unshare(mesh.boneWeights);

    for (uint32_t i = 0; i < mesh.indices.size(); ++i) {
        // Three vertices in a row now form a triangle: for i = 4 this points at vertex 3, and
        // vertices 3, 4 and 5 get the same normal. Mirroring z and swapping two corners each
        // negate the cross product, so together they keep the normal on the side that glTF calls
        // the front.
        const Vector3* corners = &mesh.positions[i - i % 3];
        mesh.normals.push_back(Normalized(glm::cross(corners[1] - corners[0], corners[2] - corners[0])));
        mesh.indices[i] = i;
    }
}

}  // namespace

Color FromLinearColor(const Vector4& linear) {
    // The sRGB curve: 0.5 becomes about 0.735. Negative values stay on its straight part and never
    // reach `pow`.
    const auto encode = [](float v) { return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f; };
    return {encode(linear.r), encode(linear.g), encode(linear.b), linear.a};
}

Ref<Mesh> ReadGltfPrimitive(GltfFile& file, JsonView primitive, size_t jointCount) {
    const size_t mode = GltfFile::SizeOf(primitive, "mode", Triangles);
    if (mode > Fan) primitive["mode"].Fail("there is no such mode");

    Ref<Mesh> mesh = New<Mesh>();
    mesh->positions = ReadAttribute<3>(file, primitive, "POSITION", std::nullopt);
    const size_t count = mesh->positions.size();
    mesh->normals = ReadAttribute<3>(file, primitive, "NORMAL", count);
    mesh->uv = ReadAttribute<2>(file, primitive, "TEXCOORD_0", count);
    mesh->colors = ReadColors(file, primitive, count);
    if (jointCount > 0) mesh->boneWeights = ReadBoneWeights(file, primitive, count, jointCount);
    const std::vector<uint32_t> corners = ReadCorners(file, primitive, count);
    const MeshTopology topology = mode == Points     ? MeshTopology::Points
                                  : mode < Triangles ? MeshTopology::Lines
                                                     : MeshTopology::Triangles;
    mesh->indices = topology == MeshTopology::Points  ? corners
                    : topology == MeshTopology::Lines ? ToLines(corners, mode)
                                                      : ToTriangles(corners, mode);
    mesh->submeshes = {{0, static_cast<uint32_t>(mesh->indices.size()), topology}};

    for (Vector3& position : mesh->positions) position *= gltfMirror;
    for (Vector3& normal : mesh->normals) normal *= gltfMirror;
    for (Vector2& uv : mesh->uv) uv.y = 1 - uv.y;
    if (mesh->normals.empty() && topology == MeshTopology::Triangles) ShadeFlat(*mesh);
    return mesh;
}

}  // namespace ringside
