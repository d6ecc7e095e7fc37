#include "engine/scene/Instantiate.h"

namespace ringside {

/// Makes one copy: first the tree's shape, so that there is a counterpart for every reference, then the fields.
class TreeCopier {
public:
    /// `prepare` sees the finished copy before it wakes.
    template <class Prepare>
    Ref<SceneObject> Copy(SceneObject& original, Transform* parent, bool asTemplate, Prepare prepare) {
        _pairs.reserve(64);
        // The copy joins its parent last, or a tree copied into itself would never end.
        Ref<SceneObject> copy = CopyShape(original, nullptr, asTemplate);
        try {
            // Not a range loop: copying a record adds a pair.
            for (size_t i = 0, count = _pairs.size(); i < count; ++i) CopyFields(*_pairs[i].first, *_pairs[i].second);
            prepare(*copy);
            if (parent) copy->GetTransform().SetParent(parent, false);
        } catch (const std::exception&) {
            DestroyImmediate(copy);
            throw;
        }
        if (copy) copy->RefreshActivity();
        return copy;
    }

    /// What the copy refers to in the place of `original`.
    Ref<Object> CounterpartOf(Object& original) {
        if (original.GetClass().IsA(ClassOf<Asset>())) return original;
        for (const auto& [from, to] : _pairs) {
            if (from == &original) return to;
        }
        if (original.GetClass().IsA(ClassOf<SceneMember>()) || !original.GetClass().CanCreate()) return original;
        return CopyLoose(original);
    }

    Ref<Object> CopyLoose(Object& original) {
        Ref<Object> copy = original.GetClass().Create();
        _pairs.emplace_back(&original, copy);
        CopyFields(original, *copy);
        if (const auto asset = Cast<Asset>(copy)) asset->OnLoaded();
        return copy;
    }

private:
    Ref<SceneObject> CopyShape(SceneObject& original, Transform* parent, bool asTemplate) {
        Transform& transform = original.GetTransform();
        Ref<SceneObject> copy = SceneObject::Make(original.name, transform.GetClass(), parent, asTemplate);
        copy->_activeSelf = original._activeSelf;
        copy->_layer = original._layer;

        _pairs.emplace_back(&original, copy);
        for (const Ref<Component>& component : original._components) {
            const bool isTransform = component == &transform;
            _pairs.emplace_back(component.Get(), isTransform ? copy->_transform : copy->Attach(component->GetClass()));
        }
        for (const Ref<Transform>& child : transform.GetChildren()) {
            CopyShape(child->GetSceneObject(), copy->_transform, asTemplate);
        }
        return copy;
    }

    void CopyFields(Object& from, Object& to) {
        from.GetClass().CopySavedFields(&from, &to, [this](const Type& type, void* value) { Remap(type, value); });
    }

    void Remap(const Type& type, void* value) {
        if (type.IsPlain()) return;
        VisitReferences(type, value, [this](RefBase& reference) {
            if (reference) reference = CounterpartOf(*reference.GetObject());
        });
    }

    std::vector<std::pair<Object*, Ref<Object>>> _pairs;
};

namespace {

void AsItIs(SceneObject&) {}

}  // namespace

Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, const Ref<Transform>& parent) {
    return TreeCopier().Copy(*original, parent.Get(), false, AsItIs);
}

Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, const Vector3& position, const Quaternion& rotation) {
    return TreeCopier().Copy(*original, nullptr, false, [&](SceneObject& copy) {
        copy.GetTransform().SetPosition(position);
        copy.GetTransform().SetRotation(rotation);
    });
}

Ref<SceneObject> InstantiateInactive(SceneObject& original) {
    return TreeCopier().Copy(original, nullptr, false, [](SceneObject& copy) { copy.SetActive(false); });
}

Ref<SceneObject> CopyTemplate(SceneObject& original) {
    return TreeCopier().Copy(original, nullptr, true, AsItIs);
}

Ref<Object> InstantiateAny(Object& original) {
    if (!original.IsAlive()) throw Error("the {} has been destroyed", original.GetClass().GetName());
    const Ref<Object> kept = original;
    if (const auto object = Cast<SceneObject>(kept)) return Instantiate(object);

    TreeCopier copier;
    const auto component = Cast<Component>(kept);
    if (!component) return copier.CopyLoose(original);
    copier.Copy(component->GetSceneObject(), nullptr, false, AsItIs);
    return copier.CounterpartOf(original);
}

bool IsReferredToFromOutside(SceneObject& root, int ownReferences) {
    std::vector<Object*> members;
    root.VisitTree(true, [&](SceneObject& object) {
        members.push_back(&object);
        for (const Ref<Component>& component : object.GetComponents()) members.push_back(component.Get());
    });
    std::ranges::sort(members);

    // The tree's place in the world, among the scene's roots or under a parent, holds one member.
    int outside = -ownReferences - 1;
    for (const Object* member : members) outside += member->GetReferenceCount();
    for (Object* member : members) {
        member->GetClass().ForEachReference(
            member, [&](const Object* target) { outside -= std::ranges::binary_search(members, target) ? 1 : 0; });
    }
    return outside > 0;
}

}  // namespace ringside
