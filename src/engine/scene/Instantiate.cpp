#include "engine/scene/Instantiate.h"

#include "engine/core/Checked.h"
#include "engine/scene/Scene.h"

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

namespace {

/// The members of a tree, each with the references to it that are known to come from the tree itself.
class TreeMembers {
public:
    explicit TreeMembers(SceneObject& root) {
        root.VisitTree(true, [&](SceneObject& object) {
            _known.emplace_back(&object, 0);
            for (const Ref<Component>& component : object.GetComponents()) _known.emplace_back(component.Get(), 0);
        });
        std::ranges::sort(_known);
    }

    /// The member that `object` is, if it is one.
    int* KnownOf(const Object* object) {
        const auto found = std::ranges::lower_bound(_known, object, {}, &std::pair<const Object*, int>::first);
        return found != _known.end() && found->first == object ? &found->second : nullptr;
    }
    bool Has(const Object* object) { return KnownOf(object) != nullptr; }
    void Note(const Object* target) {
        if (int* known = KnownOf(target)) ++*known;
    }

    std::span<std::pair<const Object*, int>> All() { return _known; }

private:
    std::vector<std::pair<const Object*, int>> _known;
};

/// In a checked build: that no object in a tree of the world besides `root`'s refers into it, as a walk of them all
/// finds, once a tree has been found unused.
void CheckNoneReferTo(SceneObject& root, TreeMembers& members) {
    if constexpr (Checked::kEnabled) {
        Service<Scene>().ForEachRoot(
            [&](SceneObject& other) {
                if (&other == &root) return;
                other.VisitTree(true, [&](SceneObject& object) {
                    const auto check = [&](Object& holder) {
                        holder.GetClass().ForEachReference(&holder, [&](const Object* target) {
                            RINGSIDE_CHECK(!members.Has(target),
                                           "{} refers into the tree of {}, which was found unused",
                                           holder.GetClass().GetName(), root.name);
                        });
                    };
                    check(object);
                    for (const Ref<Component>& component : object.GetComponents()) check(*component);
                });
            },
            true);
    }
}

}  // namespace

bool IsReferredToFromOutside(SceneObject& root, const RefBase& kept) {
    TreeMembers members(root);
    // What is known to hold the tree: the caller, and its place, among the scene's roots or under a parent.
    members.Note(kept.GetObject());
    Transform& place = root.GetTransform();
    if (place.IsSceneRoot()) members.Note(&root);
    if (place.GetParent()) members.Note(&place);
    for (const auto& [member, known] : members.All()) {
        const_cast<Object*>(member)->GetClass().ForEachReference(const_cast<Object*>(member),
                                                                 [&](const Object* target) { members.Note(target); });
    }

    // A member with more references than the tree knows of is reached from outside it.
    bool isReached = false;
    for (const auto& [member, known] : members.All()) {
        RINGSIDE_CHECK(member->GetReferenceCount() >= known, "{} of {} has {} references, but {} are known of",
                       member->GetClass().GetName(), root.name, member->GetReferenceCount(), known);
        isReached = isReached || member->GetReferenceCount() > known;
    }
    if (!isReached) CheckNoneReferTo(root, members);
    return isReached;
}

}  // namespace ringside
