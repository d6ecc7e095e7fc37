/*
 * Builds a glTF model as scene objects below a given root and returns the assets made for it. The
 * nodes come first, because the bones of a skin may be any of them and animation tracks need their
 * final paths. Renderers follow, and pull in meshes, materials and textures as they are first
 * needed; maps by file index let later uses share them. Positions, rotations and matrices are
 * mirrored on the way from the file's axes to the engine's.
 */
#include "engine/model/GltfImporter.h"

#include <numeric>

#include "engine/animation/Animator.h"
#include "engine/core/Text.h"
#include "engine/model/GltfMesh.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"

namespace ringside {
namespace {

// Bounds the recursion of AddNode. A scene's root nodes have depth 0, so 257 levels pass.
constexpr int maxNodeDepth = 256;
// Marks a missing skin or material, and in SceneRoots a node that has a parent. IndexIn cannot
// return it, as its results lie below the size of a list.
constexpr size_t none = SIZE_MAX;
/// The vertex attributes that meshes take in.
constexpr std::string_view readAttributes[] = {"POSITION", "NORMAL", "TEXCOORD_0", "COLOR_0", "JOINTS_0", "WEIGHTS_0"};
/// What `gltfMirror` does to the x, y, z and w of a rotation.
const Vector4 rotationMirror = {-1, -1, 1, 1};

template <class T>
T Read(JsonView json, std::string_view key, T absent) {
    // The parameter doubles as the target: a field that is present overwrites it, and otherwise
    // the caller's default goes back untouched.
    if (const auto value = json.Find(key)) JsonReader().Read(*value, absent);
    return absent;
}

/// From 16 numbers, column by column.
Matrix4 MirroredMatrix(const double* numbers) {
    const Vector4 mirror = {gltfMirror, 1};
    Matrix4 matrix;
    // Each number takes the sign of its column and that of its row, which mirrors both the space
    // the matrix maps from and the one it maps to. Number 14, the z of the translation, is
    // matrix[3][2] and is multiplied by mirror[3], which is 1, and mirror[2].
    for (int i = 0; i < 16; ++i) matrix[i / 4][i % 4] = static_cast<float>(numbers[i]) * mirror[i / 4] * mirror[i % 4];
    return matrix;
}

void ReadPose(JsonView node, Transform& transform) {
    if (const auto json = node.Find("matrix")) {
        const auto numbers = Read<std::vector<double>>(node, "matrix", {});
        // MirroredMatrix reads 16 numbers without asking, so the count is checked before the call.
        if (numbers.size() != 16) json->Fail("a matrix has 16 numbers");
        const Matrix4 matrix = MirroredMatrix(numbers.data());
        glm::mat3 axes(matrix);
        Vector3 scale = {glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])};
        // A rotation cannot hold a mirroring, so the x scale takes the sign. For a matrix that
        // flips only y, the scale becomes (-1, 1, 1), and dividing by it leaves axes that flip x
        // and y, which is a half turn about z.
        if (glm::determinant(axes) < 0) scale.x = -scale.x;
        for (int axis = 0; axis < 3; ++axis) axes[axis] /= scale[axis];
        transform.SetLocalPosition(matrix[3]);
        transform.SetLocalRotation(glm::quat_cast(axes));
        transform.SetLocalScale(scale);
        return;
    }
    const Vector4 rotation = Read(node, "rotation", Vector4(0, 0, 0, 1)) * rotationMirror;
    transform.SetLocalPosition(Read(node, "translation", Vector3()) * gltfMirror);
    // The file puts w last, and the quaternion's constructor takes it first.
    transform.SetLocalRotation({rotation.w, rotation.x, rotation.y, rotation.z});
    // Scale is not mirrored: a factor along an axis is the same in either direction.
    transform.SetLocalScale(Read(node, "scale", Vector3(1)));
}

// The state of one import. Import moves the assets out at its end, so an importer serves for a
// single call.
class GltfImporter {
public:
    GltfImporter(const AssetFile& file, SceneObject& root)
        : _file(file), _root(root), _nodes(_file.List("nodes").size()) {}

    std::vector<Ref<Asset>> Import() {
        WarnOfOmissions();
        // The whole tree has to stand before the first renderer is added, since a skin may name
        // joints that come later in the file than its mesh.
        for (const size_t node : SceneRoots()) AddNode(node, _root.GetTransform(), "", 0);
        for (size_t node = 0; node < _nodes.size(); ++node) {
            if (!_nodes[node].transform) Warn(_file.List("nodes")[node], "this node is in no scene that is read");
            AddRenderer(node);
        }
        AddAnimator();
        return std::move(_assets);
    }

private:
    struct Node {
        /// Empty for a node outside the scene.
        Ref<Transform> transform;
        // The names from below the root down to this node, such as "Hips/Spine". Animation tracks
        // use it to name their target.
        std::string path;
    };

    // The materials stand in the order of the mesh's submeshes, one for each, even where the same
    // one comes twice.
    struct Drawable {
        Ref<Mesh> mesh;
        Renderer::Materials materials;
    };

    // Puts an asset on the list that Import returns. What does not pass through here, such as the
    // single submeshes before they are combined, does not reach the caller.
    template <class T>
    Ref<T> Keep(Ref<T> asset, std::string name) {
        asset->name = std::move(name);
        _assets.push_back(asset);
        return asset;
    }

    static void Warn(JsonView at, std::string_view problem) { Log::Warning("{}: {}", at.Where(), problem); }

    /// Names each part of the file that the model goes without, other than those of nodes outside the scene.
    void WarnOfOmissions() {
        // Required extensions that cannot be read have already stopped GltfFile. The
        // KHR_materials_ ones that it lets through are named here.
        for (const JsonView& extension : GltfFile::ElementsOf(_file.Root(), "extensionsUsed")) {
            const std::string& name = extension.AsString();
            if (name != "KHR_mesh_quantization") Warn(extension, fmt::format("the extension {} is passed over", name));
        }
        if (_file.List("scenes").size() > 1) Warn(_file.Root()["scenes"], "only one scene is read");
        for (const JsonView& node : _file.List("nodes")) {
            if (const auto camera = node.Find("camera")) Warn(*camera, "cameras are passed over");
        }
        for (size_t mesh = 0; mesh < _file.List("meshes").size(); ++mesh) {
            for (const JsonView& primitive : _file.List("meshes")[mesh]["primitives"].Elements()) {
                if (const auto targets = primitive.Find("targets"))
                    Warn(*targets,
                         fmt::format("the morph targets of the mesh \"{}\" are passed over", NameOf("meshes", mesh)));
                for (const auto& [name, accessor] : primitive["attributes"].Members()) {
                    if (std::ranges::count(readAttributes, name) == 0)
                        Warn(accessor, fmt::format("the attribute {} is passed over", name));
                }
            }
        }
        for (const JsonView& material : _file.List("materials")) {
            for (const char* texture : {"normalTexture", "occlusionTexture", "emissiveTexture"}) {
                if (const auto json = material.Find(texture)) Warn(*json, "this texture is passed over");
            }
            // Black is the same as no emission and draws no warning. A value other than the
            // default must come from the file, so the lookup for the warning finds its field.
            if (Read(material, "emissiveFactor", Vector3()) != Vector3())
                Warn(material["emissiveFactor"], "emission is passed over");
            if (Read<std::string>(material, "alphaMode", "OPAQUE") != "OPAQUE")
                Warn(material["alphaMode"], "this is drawn opaque");
            const auto surface = material.Find("pbrMetallicRoughness");
            if (const auto texture = surface ? surface->Find("metallicRoughnessTexture") : std::nullopt)
                Warn(*texture, "this texture is passed over");
            const auto base = surface ? surface->Find("baseColorTexture") : std::nullopt;
            if (base && GltfFile::SizeOf(*base, "texCoord") != 0)
                Warn((*base)["texCoord"], "only the first texture coordinates are read");
        }
    }

    // An unnamed mesh at index 2 is called "meshes2".
    std::string NameOf(std::string_view list, size_t index) {
        const auto name = Read<std::string>(_file.List(list)[index], "name", "");
        return name.empty() ? fmt::format("{}{}", list, index) : name;
    }

    // Each index is checked against the file's nodes, so callers may use the results on `_nodes`
    // directly.
    std::vector<size_t> NodesIn(JsonView json, std::string_view key) {
        std::vector<size_t> nodes;
        for (const JsonView& index : GltfFile::ElementsOf(json, key)) nodes.push_back(_file.IndexIn("nodes", index));
        return nodes;
    }

    /// Without a scene, every node that is nobody's child.
    std::vector<size_t> SceneRoots() {
        // The scene that the file names comes first, then the first in its list, and only a file
        // with no scenes falls through to the search below.
        if (const auto scene = _file.Root().Find("scene")) return NodesIn(_file.At("scenes", *scene), "nodes");
        if (!_file.List("scenes").empty()) return NodesIn(_file.List("scenes")[0], "nodes");

        // Starts with every node and strikes out the children. If node 0 of four has the children
        // 1 and 2, the list becomes 0, none, none, 3 and ends as 0 and 3. Nodes that form a closed
        // ring are all struck out, and Import then warns of them.
        std::vector<size_t> roots(_nodes.size());
        std::iota(roots.begin(), roots.end(), 0);
        for (const JsonView& node : _file.List("nodes")) {
            for (const size_t child : NodesIn(node, "children")) roots[child] = none;
        }
        std::erase(roots, none);
        return roots;
    }

    void AddNode(size_t index, Transform& parent, const std::string& parentPath, int depth) {
        const JsonView json = _file.List("nodes")[index];
        Node& node = _nodes[index];
        // This also ends a loop in the hierarchy: a node is filled in before its children are
        // visited, so one that is its own descendant is caught on the second visit.
        if (node.transform) json.Fail("this node is in the scene twice");
        if (depth > maxNodeDepth) json.Fail("this node lies too deep");

        // Clips find their nodes by path.
        std::string name = Text::Replace(NameOf("nodes", index), "/", "_");
        while (parent.Find(name)) name += fmt::format(".{}", index);
        // By now the name holds no "/", which would read as two steps of a path, and differs from
        // its siblings' names: a second "Arm" at index 7 has become "Arm.7".
        node = {SceneObject::CreateTemplate(name)->GetTransform(), parentPath + name};
        node.transform->SetParent(parent, false);
        ReadPose(json, *node.transform);
        for (const size_t child : NodesIn(json, "children"))
            AddNode(child, *node.transform, node.path + "/", depth + 1);
    }

    void AddRenderer(size_t index) {
        const JsonView node = _file.List("nodes")[index];
        // Nodes outside the scene have no object to carry a renderer. Import has already warned of
        // them.
        if (!_nodes[index].transform || !node.Find("mesh")) return;
        SceneObject& object = _nodes[index].transform->GetSceneObject();
        const size_t skin = node.Find("skin") ? _file.IndexIn("skins", node["skin"]) : none;
        const Drawable& drawable = DrawableOf(_file.IndexIn("meshes", node["mesh"]), skin);

        if (skin == none) {
            object.AddComponent<MeshRenderer>()->mesh = drawable.mesh;
        } else {
            const auto renderer = object.AddComponent<SkinnedMeshRenderer>();
            renderer->mesh = drawable.mesh;
            // The bones keep the order of the skin's joints, which is also that of the bind poses.
            // A joint outside the scene still adds an entry, though an empty one, so that those
            // after it stay in step.
            for (const size_t joint : NodesIn(_file.List("skins")[skin], "joints"))
                renderer->bones.push_back(_nodes[joint].transform);
        }
        object.GetComponent<Renderer>()->SetMaterials(drawable.materials);
    }

    /// Our meshes carry their bind poses, so there is one for each skin that a mesh is used with.
    const Drawable& DrawableOf(size_t mesh, size_t skin) {
        // The lookup makes an empty entry on first use, and the mesh tells whether it has been
        // filled. A mesh used with two skins and also without one is built three times, while its
        // materials are shared.
        Drawable& drawable = _drawables[{mesh, skin}];
        if (drawable.mesh) return drawable;

        std::vector<Matrix4> bindPoses =
            skin == none ? std::vector<Matrix4>() : ReadBindPoses(_file.List("skins")[skin]);
        std::vector<Ref<Mesh>> submeshes;
        for (const JsonView& primitive : _file.List("meshes")[mesh]["primitives"].Elements()) {
            // The number of joints is 0 without a skin. The poses are moved into the mesh only
            // after this loop, which still needs their count.
            submeshes.push_back(ReadGltfPrimitive(_file, primitive, bindPoses.size()));
            const auto material = primitive.Find("material");
            drawable.materials.push_back(MaterialOf(material ? _file.IndexIn("materials", *material) : none));
        }
        drawable.mesh = Keep(Mesh::Combine(submeshes), NameOf("meshes", mesh));
        drawable.mesh->bindPoses = std::move(bindPoses);
        return drawable;
    }

    std::vector<Matrix4> ReadBindPoses(JsonView skin) {
        // Without matrices in the file every joint keeps the identity.
        std::vector<Matrix4> poses(skin["joints"].Elements().size(), Matrix4(1));
        if (const auto accessor = skin.Find("inverseBindMatrices")) {
            const std::vector<double> numbers = _file.ReadAccessor(*accessor, 16);
            // Matrices beyond the number of joints are ignored; too few would make the loop read
            // past the end.
            if (numbers.size() < poses.size() * 16) accessor->Fail("there must be one for each joint");
            for (size_t i = 0; i < poses.size(); ++i) poses[i] = MirroredMatrix(&numbers[i * 16]);
        }
        return poses;
    }

    Ref<Material> MaterialOf(size_t index) {
        // The reference leads into the map, so filling it also stores the material for the next
        // primitive. All primitives without a material share the entry under `none`.
        Ref<Material>& material = _materials[index];
        if (material) return material;
        material = Keep(New<Material>(), index == none ? "Default" : NameOf("materials", index));
        if (index == none) return material;
        const JsonView json = _file.List("materials")[index];
        // Back faces are culled unless the material turns that off.
        if (Read(json, "doubleSided", false)) material->SetFloat("_Cull", 0);
        const auto surface = json.Find("pbrMetallicRoughness");
        if (!surface) return material;

        // The file gives this factor in linear light, hence the conversion. Without one it is all
        // ones, which leaves the texture's colours alone.
        material->SetMainColor(FromLinearColor(Read(*surface, "baseColorFactor", Vector4(1))));
        if (const auto use = surface->Find("baseColorTexture")) {
            if (const Ref<Texture2D> texture = TextureOf(_file.IndexIn("textures", (*use)["index"])))
                material->SetTexture("_MainTex", texture);
        }
        return material;
    }

    /// Each of the file's textures is an image with a sampler of its own; none when it has no image.
    Ref<Texture2D> TextureOf(size_t index) {
        // Whether the entry is new has to be asked here, and not whether it is empty, since a
        // texture without an image stays empty for good.
        const auto [known, isNew] = _textures.try_emplace(index);
        Ref<Texture2D>& texture = known->second;
        const JsonView json = _file.List("textures")[index];
        const auto source = json.Find("source");
        if (!isNew || !source) return texture;

        const size_t image = _file.IndexIn("images", *source);
        const std::string name = NameOf("images", image);
        // Wrapping and filtering are set on the texture itself, so two of the file's textures that
        // share an image decode it once each and can differ in their samplers.
        texture = Keep(Texture2D::Decode(_file.ReadImage(_file.List("images")[image]), name), name);
        const auto sampler = json.Find("sampler");
        ReadSampler(sampler ? std::optional(_file.At("samplers", *sampler)) : std::nullopt, *texture);
        return texture;
    }

    /// Without a sampler a texture repeats and is smooth.
    void ReadSampler(std::optional<JsonView> sampler, Texture& texture) {
        // These are the numbers that OpenGL gives its filters and wrap modes, which glTF takes
        // over. The mipmapped filters fill the range from 9984 to 9987.
        constexpr int64_t nearest = 9728, linear = 9729, firstMipmapped = 9984, lastMipmapped = 9987;
        constexpr int64_t mirrored = 33648, clamped = 33071, repeated = 10497;
        const auto wrapOf = [&](std::string_view axis) {
            const auto json = sampler ? sampler->Find(axis) : std::nullopt;
            const int64_t code = json ? json->AsInteger(0, INT32_MAX) : repeated;
            // A missing field counts as repeated and passes, so `json` holds a value wherever Fail
            // is called.
            if (code != mirrored && code != clamped && code != repeated) json->Fail("there is no such wrap mode");
            return code == mirrored ? WrapMode::Mirror : code == clamped ? WrapMode::Clamp : WrapMode::Repeat;
        };
        texture.wrapModeU = wrapOf("wrapS");
        texture.wrapModeV = wrapOf("wrapT");

        const auto filterOf = [&](std::string_view direction) -> std::optional<int64_t> {
            const auto json = sampler ? sampler->Find(direction) : std::nullopt;
            if (!json) return std::nullopt;
            const int64_t code = json->AsInteger(0, INT32_MAX);
            const bool isKnown = code == nearest || code == linear || (code >= firstMipmapped && code <= lastMipmapped);
            // Mipmaps serve only for shrinking, so a magnifying filter must be one of the two
            // plain ones.
            if (!isKnown || (direction == "magFilter" && code > linear)) json->Fail("there is no such filter");
            return code;
        };
        const std::optional<int64_t> magnifying = filterOf("magFilter"), minifying = filterOf("minFilter");
        // An empty optional compares as less than any number, so a missing minFilter does not
        // choose Trilinear. The minifying filter goes first: nearest magnifying with 9987 still
        // gives Trilinear.
        texture.filterMode = minifying >= firstMipmapped ? FilterMode::Trilinear
                             : magnifying == nearest     ? FilterMode::Point
                                                         : FilterMode::Bilinear;
        // A filter that the file leaves open agrees with either.
        const int64_t drawnMagnifying = texture.filterMode == FilterMode::Point ? nearest : linear;
        const int64_t drawnMinifying = texture.filterMode == FilterMode::Trilinear ? lastMipmapped : drawnMagnifying;
        // Nearest magnifying with 9987 is drawn with linear magnifying and so gets a warning;
        // nearest alone becomes Point and gets none. With no sampler both sides agree, so
        // `sampler` is set whenever the warning reads it.
        if (magnifying.value_or(drawnMagnifying) != drawnMagnifying ||
            minifying.value_or(drawnMinifying) != drawnMinifying) {
            Warn(*sampler, fmt::format("its filters are drawn as {}", EnumName(texture.filterMode)));
        }
    }

    void AddAnimator() {
        std::vector<AnimatorController::State> states;
        for (const JsonView& animation : _file.List("animations")) {
            // Each animation adds exactly one state, so the number of states so far is the index
            // of this animation.
            const Ref<AnimationClip> clip = Keep(New<AnimationClip>(), NameOf("animations", states.size()));
            clip->loop = true;
            const std::vector<JsonView> samplers = animation["samplers"].Elements();
            for (const JsonView& channel : animation["channels"].Elements()) {
                // Samplers belong to their animation and are no top-level list, so IndexIn cannot
                // check this index.
                const JsonView sampler = samplers[channel["sampler"].AsInteger(0, std::ssize(samplers) - 1)];
                const std::vector<double> times = _file.ReadAccessor(sampler["input"], 1);
                // The clip lasts as long as its keys, also those of the channels that it passes over.
                if (!times.empty()) clip->length = std::max(clip->length, static_cast<float>(std::ranges::max(times)));
                AddTrack(*clip, channel["target"], sampler, times);
            }
            // Called once the clip has all its tracks and its length.
            animation.Blame([&] { clip->OnLoaded(); });
            states.push_back({clip->name, clip});
        }
        // A model without animations gets no Animator.
        if (states.empty()) return;
        _root.AddComponent<Animator>()->SetController(Keep(New<AnimatorController>(std::move(states)), "Controller"));
    }

    void AddTrack(AnimationClip& clip, JsonView target, JsonView sampler, const std::vector<double>& times) {
        const std::string& property = target["path"].AsString();
        const bool isRotation = property == "rotation";
        const bool isScale = property == "scale";
        if (property == "weights") return Warn(target["path"], "morph weights are passed over");
        if (!(isRotation || isScale || property == "translation"))
            return Warn(target["path"], fmt::format("the property {} is passed over", property));
        if (!target.Find("node")) return Warn(target, "a channel without a node is passed over");
        const Node& node = _nodes[_file.IndexIn("nodes", target["node"])];
        // No warning here, as Import has already given one for the node.
        if (!node.transform) return;

        // Added only after all the checks, so that a channel that is passed over leaves no empty
        // track behind.
        AnimationClip::Track& track = clip.tracks.emplace_back();
        track.path = node.path;
        track.field = isRotation ? "localRotation" : isScale ? "localScale" : "localPosition";
        // "LINEAR", like a missing field, leaves the track's own default in place.
        const auto interpolation = Read<std::string>(sampler, "interpolation", "");
        if (interpolation == "STEP") track.interpolation = AnimationClip::Interpolation::Step;
        if (interpolation == "CUBICSPLINE") track.interpolation = AnimationClip::Interpolation::Cubic;

        const size_t width = isRotation ? 4 : 3;
        // Translations and scales read only the first three of these.
        const Vector4 mirror = isRotation ? rotationMirror : isScale ? Vector4(1) : Vector4(gltfMirror, 1);
        for (const double time : times) track.times.push_back(static_cast<float>(time));
        for (const double value : _file.ReadAccessor(sampler["output"], width)) {
            // The count so far, modulo the width, is the component that comes next: the sixth
            // number of a rotation track has index 5 and is the y of the second quaternion. Cubic
            // keys hold a tangent, a value and another tangent, each of the same width, so the
            // signs fall right there too.
            track.values.push_back(static_cast<float>(value) * mirror[static_cast<int>(track.values.size() % width)]);
        }
    }

    GltfFile _file;
    SceneObject& _root;
    // In step with the file's nodes and sized once. AddNode holds a reference to an entry while it
    // recurses, which growing the vector would break.
    std::vector<Node> _nodes;
    std::map<std::pair<size_t, size_t>, Drawable> _drawables;
    std::map<size_t, Ref<Material>> _materials;
    std::map<size_t, Ref<Texture2D>> _textures;
    std::vector<Ref<Asset>> _assets;
};

}  // namespace

// Nodes are attached to `root` as they are read, so an error thrown midway leaves those already
// added below it.
std::vector<Ref<Asset>> ImportGltf(const AssetFile& file, SceneObject& root) {
    return GltfImporter(file, root).Import();
}

}  // namespace ringside
