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

constexpr int maxNodeDepth = 256;
constexpr size_t none = SIZE_MAX;
/// What `gltfMirror` does to the x, y, z and w of a rotation.
const Vector4 rotationMirror = {-1, -1, 1, 1};

template <class T>
T Read(JsonView json, std::string_view key, T absent) {
    if (const auto value = json.Find(key)) JsonReader().Read(*value, absent);
    return absent;
}

/// From 16 numbers, column by column.
Matrix4 MirroredMatrix(const double* numbers) {
    const Vector4 mirror = {gltfMirror, 1};
    Matrix4 matrix;
    for (int i = 0; i < 16; ++i) matrix[i / 4][i % 4] = static_cast<float>(numbers[i]) * mirror[i / 4] * mirror[i % 4];
    return matrix;
}

void ReadPose(JsonView node, Transform& transform) {
    if (const auto json = node.Find("matrix")) {
        const auto numbers = Read<std::vector<double>>(node, "matrix", {});
        if (numbers.size() != 16) json->Fail("a matrix has 16 numbers");
        const Matrix4 matrix = MirroredMatrix(numbers.data());
        glm::mat3 axes(matrix);
        Vector3 scale = {glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])};
        if (glm::determinant(axes) < 0) scale.x = -scale.x;
        for (int axis = 0; axis < 3; ++axis) axes[axis] /= scale[axis];
        transform.SetLocalPosition(matrix[3]);
        transform.SetLocalRotation(glm::quat_cast(axes));
        transform.SetLocalScale(scale);
        return;
    }
    const Vector4 rotation = Read(node, "rotation", Vector4(0, 0, 0, 1)) * rotationMirror;
    transform.SetLocalPosition(Read(node, "translation", Vector3()) * gltfMirror);
    transform.SetLocalRotation({rotation.w, rotation.x, rotation.y, rotation.z});
    transform.SetLocalScale(Read(node, "scale", Vector3(1)));
}

class GltfImporter {
public:
    GltfImporter(const AssetFile& file, SceneObject& root)
        : _file(file), _root(root), _nodes(_file.List("nodes").size()) {}

    std::vector<Ref<Asset>> Import() {
        for (const size_t node : SceneRoots()) AddNode(node, _root.GetTransform(), "", 0);
        for (size_t node = 0; node < _nodes.size(); ++node) AddRenderer(node);
        AddAnimator();
        return std::move(_assets);
    }

private:
    struct Node {
        /// Empty for a node outside the scene.
        Ref<Transform> transform;
        std::string path;
    };

    struct Drawable {
        Ref<Mesh> mesh;
        Renderer::Materials materials;
    };

    template <class T>
    Ref<T> Keep(Ref<T> asset, std::string name) {
        asset->name = std::move(name);
        _assets.push_back(asset);
        return asset;
    }

    std::string NameOf(std::string_view list, size_t index) {
        const auto name = Read<std::string>(_file.List(list)[index], "name", "");
        return name.empty() ? fmt::format("{}{}", list, index) : name;
    }

    std::vector<size_t> NodesIn(JsonView json, std::string_view key) {
        std::vector<size_t> nodes;
        for (const JsonView& index : GltfFile::ElementsOf(json, key)) nodes.push_back(_file.IndexIn("nodes", index));
        return nodes;
    }

    /// Without a scene, every node that is nobody's child.
    std::vector<size_t> SceneRoots() {
        if (const auto scene = _file.Root().Find("scene")) return NodesIn(_file.At("scenes", *scene), "nodes");
        if (!_file.List("scenes").empty()) return NodesIn(_file.List("scenes")[0], "nodes");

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
        if (node.transform) json.Fail("this node is in the scene twice");
        if (depth > maxNodeDepth) json.Fail("this node lies too deep");

        // Clips find their nodes by path.
        std::string name = Text::Replace(NameOf("nodes", index), "/", "_");
        while (parent.Find(name)) name += fmt::format(".{}", index);
        node = {SceneObject::CreateTemplate(name)->GetTransform(), parentPath + name};
        node.transform->SetParent(parent, false);
        ReadPose(json, *node.transform);
        for (const size_t child : NodesIn(json, "children"))
            AddNode(child, *node.transform, node.path + "/", depth + 1);
    }

    void AddRenderer(size_t index) {
        const JsonView node = _file.List("nodes")[index];
        if (!_nodes[index].transform || !node.Find("mesh")) return;
        SceneObject& object = _nodes[index].transform->GetSceneObject();
        const size_t skin = node.Find("skin") ? _file.IndexIn("skins", node["skin"]) : none;
        const Drawable& drawable = DrawableOf(_file.IndexIn("meshes", node["mesh"]), skin);

        if (skin == none) {
            object.AddComponent<MeshRenderer>()->mesh = drawable.mesh;
        } else {
            const auto renderer = object.AddComponent<SkinnedMeshRenderer>();
            renderer->mesh = drawable.mesh;
            for (const size_t joint : NodesIn(_file.List("skins")[skin], "joints"))
                renderer->bones.push_back(_nodes[joint].transform);
        }
        object.GetComponent<Renderer>()->SetMaterials(drawable.materials);
    }

    /// Our meshes carry their bind poses, so there is one for each skin that a mesh is used with.
    const Drawable& DrawableOf(size_t mesh, size_t skin) {
        Drawable& drawable = _drawables[{mesh, skin}];
        if (drawable.mesh) return drawable;

        std::vector<Matrix4> bindPoses =
            skin == none ? std::vector<Matrix4>() : ReadBindPoses(_file.List("skins")[skin]);
        std::vector<Ref<Mesh>> submeshes;
        for (const JsonView& primitive : _file.List("meshes")[mesh]["primitives"].Elements()) {
            const Ref<Mesh> submesh = ReadGltfPrimitive(_file, primitive, bindPoses.size());
            if (!submesh) continue;
            submeshes.push_back(submesh);
            const auto material = primitive.Find("material");
            drawable.materials.push_back(MaterialOf(material ? _file.IndexIn("materials", *material) : none));
        }
        drawable.mesh = Keep(Mesh::Combine(submeshes), NameOf("meshes", mesh));
        drawable.mesh->bindPoses = std::move(bindPoses);
        return drawable;
    }

    std::vector<Matrix4> ReadBindPoses(JsonView skin) {
        std::vector<Matrix4> poses(skin["joints"].Elements().size(), Matrix4(1));
        if (const auto accessor = skin.Find("inverseBindMatrices")) {
            const std::vector<double> numbers = _file.ReadAccessor(*accessor, 16);
            if (numbers.size() < poses.size() * 16) accessor->Fail("there must be one for each joint");
            for (size_t i = 0; i < poses.size(); ++i) poses[i] = MirroredMatrix(&numbers[i * 16]);
        }
        return poses;
    }

    Ref<Material> MaterialOf(size_t index) {
        Ref<Material>& material = _materials[index];
        if (material) return material;
        material = Keep(New<Material>(), index == none ? "Default" : NameOf("materials", index));
        const auto surface = index == none ? std::nullopt : _file.List("materials")[index].Find("pbrMetallicRoughness");
        if (!surface) return material;

        material->SetMainColor(FromLinearColor(Read(*surface, "baseColorFactor", Vector4(1))));
        if (const auto use = surface->Find("baseColorTexture")) {
            const auto image = _file.At("textures", (*use)["index"]).Find("source");
            if (image) material->SetTexture("_MainTex", TextureOf(_file.IndexIn("images", *image)));
        }
        return material;
    }

    Ref<Texture2D> TextureOf(size_t image) {
        Ref<Texture2D>& texture = _textures[image];
        if (texture) return texture;
        const std::string name = NameOf("images", image);
        texture = Keep(Texture2D::Decode(_file.ReadImage(_file.List("images")[image]), name), name);
        texture->wrapMode = WrapMode::Repeat;
        return texture;
    }

    void AddAnimator() {
        std::vector<AnimatorController::State> states;
        for (const JsonView& animation : _file.List("animations")) {
            const Ref<AnimationClip> clip = Keep(New<AnimationClip>(), NameOf("animations", states.size()));
            clip->loop = true;
            const std::vector<JsonView> samplers = animation["samplers"].Elements();
            for (const JsonView& channel : animation["channels"].Elements()) {
                AddTrack(*clip, channel["target"], samplers[channel["sampler"].AsInteger(0, std::ssize(samplers) - 1)]);
            }
            animation.Blame([&] { clip->OnLoaded(); });
            states.push_back({clip->name, clip});
        }
        if (states.empty()) return;
        _root.AddComponent<Animator>()->SetController(Keep(New<AnimatorController>(std::move(states)), "Controller"));
    }

    void AddTrack(AnimationClip& clip, JsonView target, JsonView sampler) {
        const std::string& property = target["path"].AsString();
        const bool isRotation = property == "rotation";
        const bool isScale = property == "scale";
        if (!target.Find("node") || !(isRotation || isScale || property == "translation")) return;
        const Node& node = _nodes[_file.IndexIn("nodes", target["node"])];
        if (!node.transform) return;

        AnimationClip::Track& track = clip.tracks.emplace_back();
        track.path = node.path;
        track.field = isRotation ? "localRotation" : isScale ? "localScale" : "localPosition";
        const auto interpolation = Read<std::string>(sampler, "interpolation", "");
        if (interpolation == "STEP") track.interpolation = AnimationClip::Interpolation::Step;
        if (interpolation == "CUBICSPLINE") track.interpolation = AnimationClip::Interpolation::Cubic;

        const size_t width = isRotation ? 4 : 3;
        const Vector4 mirror = isRotation ? rotationMirror : isScale ? Vector4(1) : Vector4(gltfMirror, 1);
        for (const double time : _file.ReadAccessor(sampler["input"], 1))
            track.times.push_back(static_cast<float>(time));
        for (const double value : _file.ReadAccessor(sampler["output"], width)) {
            track.values.push_back(static_cast<float>(value) * mirror[static_cast<int>(track.values.size() % width)]);
        }
    }

    GltfFile _file;
    SceneObject& _root;
    std::vector<Node> _nodes;
    std::map<std::pair<size_t, size_t>, Drawable> _drawables;
    std::map<size_t, Ref<Material>> _materials;
    std::map<size_t, Ref<Texture2D>> _textures;
    std::vector<Ref<Asset>> _assets;
};

}  // namespace

std::vector<Ref<Asset>> ImportGltf(const AssetFile& file, SceneObject& root) {
    return GltfImporter(file, root).Import();
}

}  // namespace ringside
