/*
 * Turns a JSON description into a template tree, built from nothing or as a changed copy of
 * another template. Shape walks the JSON, creates or finds the objects and components, and queues
 * each component with its fields. Read then works through that queue, when references within the
 * tree can be resolved. A failure on the way destroys the partly built tree and is passed on to
 * the caller.
 */
#include "engine/scene/TemplateReader.h"

#include "engine/scene/Instantiate.h"

namespace ringside {
namespace {

constexpr std::string_view objectKeys[] = {"class",    "name",      "active",     "layer",
                                           "template", "transform", "components", "children"};

std::vector<JsonView> ElementsOf(JsonView json, std::string_view key) {
    const auto list = json.Find(key);
    return list ? list->Elements() : std::vector<JsonView>();
}

/// Reads in two passes, the tree's shape and then the components' fields, so that a field may refer to any member.
class TemplateReader {
public:
    explicit TemplateReader(const JsonReader::Resolver& assets) : _assets(assets) {}

    Ref<SceneObject> Read(JsonView json, std::string_view name) {
        try {
            _root = MakeObject(json);
            // MakeObject leaves the root with an empty name or with that of the copied template,
            // so the given name replaces it, and a "name" in the JSON replaces that in turn.
            _root->name = name;
            if (const auto given = json.Find("name")) _root->name = given->AsString();
            Shape(json, *_root, json.Find("template").has_value());

            const JsonReader reader(std::bind_front(&TemplateReader::Resolve, this));
            for (const auto& [component, fields] : _components) reader.ReadInto(fields, *component);
            // A second loop, so that a check finds the fields of the other components filled in as
            // well.
            for (const auto& [component, fields] : _components) fields.Blame([&] { component->CheckTemplate(); });
            return _root;
        } catch (const std::exception&) {
            DestroyImmediate(_root);
            throw;
        }
    }

private:
    Ref<SceneObject> MakeObject(JsonView json) {
        if (const auto base = json.Find("template")) {
            return base->Blame(
                [&] { return CopyTemplate(*Cast<SceneObject>(_assets(base->AsString(), ClassOf<SceneObject>()))); });
        }
        const auto transform = json.Find("transform");
        return SceneObject::CreateTemplate(
            "", transform ? JsonReader::ReadClass(*transform, ClassOf<Transform>()) : ClassOf<Transform>());
    }

    /// Where `object` came from another template, a component or child that it already has is changed, not added.
    void Shape(JsonView json, SceneObject& object, bool isInherited) {
        for (const auto& [key, member] : json.Members()) {
            // Checked before this object is changed, so a misspelt key fails instead of being
            // passed over.
            if (std::ranges::count(objectKeys, key) == 0) member.Fail("a scene object has no member of this name");
        }
        if (const auto active = json.Find("active")) object.SetActive(active->AsBool());
        if (const auto layer = json.Find("layer")) {
            object.SetLayer(static_cast<int>(layer->AsInteger(0, SceneObject::layerCount - 1)));
        }
        if (const auto transform = json.Find("transform")) _components.emplace_back(object.GetTransform(), *transform);

        for (const JsonView& fields : ElementsOf(json, "components")) {
            if (!fields.Find("class")) fields.Fail("a component needs its \"class\"");
            const ClassInfo& info = JsonReader::ReadClass(fields, ClassOf<Component>());
            // A derived class matches too. Two entries of one class both change the first such
            // component of an inherited object, while in a new object each adds its own.
            Ref<Component> component = isInherited ? object.GetComponent(info) : nullptr;
            if (!component) component = fields.Blame([&] { return object.AddComponent(info); });
            _components.emplace_back(component, fields);
        }
        for (const JsonView& child : ElementsOf(json, "children")) ShapeChild(child, object, isInherited);
    }

    void ShapeChild(JsonView json, SceneObject& parent, bool isInherited) {
        const std::string& name = json["name"].AsString();
        const bool hasBase = json.Find("template").has_value();
        // A child with a "template" of its own is added as a new one, even if the inherited parent
        // already has a child of that name.
        if (const auto existing = isInherited && !hasBase ? parent.GetTransform().Find(name) : nullptr) {
            return Shape(json, existing->GetSceneObject(), true);
        }

        const Ref<SceneObject> child = MakeObject(json);
        child->GetTransform().SetParent(parent.GetTransform(), false);
        child->name = name;
        // The parent's layer is already set, and Shape can still override this one: under a parent
        // on layer 5, a child without "layer" gets 5 and one that asks for 2 gets 2. A child
        // copied from a template starts with the layer of that copy.
        if (!hasBase) child->SetLayer(parent.GetLayer());
        Shape(json, *child, hasBase);
    }

    Ref<Object> Resolve(std::string_view reference, const ClassInfo& wanted) {
        if (!reference.starts_with('@')) return _assets(reference, wanted);

        // Paths start at the root, whichever component holds the reference. "@" alone leaves an
        // empty path, which is the root itself.
        const Ref<Transform> place = _root->GetTransform().Find(reference.substr(1));
        if (!place) throw Error("there is no object at \"{}\"", reference);
        if (ClassOf<SceneObject>().IsA(wanted)) return place->GetSceneObject();
        Ref<Component> component = place->GetSceneObject().GetComponent(wanted);
        if (!component) throw Error("the object at \"{}\" has no {}", reference, wanted.GetName());
        return component;
    }

    const JsonReader::Resolver& _assets;
    Ref<SceneObject> _root;
    std::vector<std::pair<Ref<Component>, JsonView>> _components;
};

}  // namespace

Ref<SceneObject> ReadTemplate(JsonView json, std::string_view name, const JsonReader::Resolver& assets) {
    return TemplateReader(assets).Read(json, name);
}

}  // namespace ringside
