#pragma once

#include "engine/scene/Transform.h"

namespace ringside {

/// A named node of the scene, with a transform and any number of components. It lives until it is destroyed, by itself,
/// with its parent or with its scene; holding a `Ref` is never needed for that.
///
/// A template is such a tree outside the scene. It is never active, and `Instantiate` makes live copies of it.
class SceneObject : public SceneMember {
public:
    static constexpr int layerCount = 32;

    static void Describe(Class<SceneObject>& c);

    /// A new active root, whose transform is of `transformClass`.
    static Ref<SceneObject> Create(std::string name, const ClassInfo& transformClass = ClassOf<Transform>());
    static Ref<SceneObject> CreateTemplate(std::string name, const ClassInfo& transformClass = ClassOf<Transform>());

    /// The first active object at `path`, such as "UI/Canvas". It may start at any depth, unless it begins with "/".
    static Ref<SceneObject> Find(std::string_view path);

    Transform& GetTransform() const;

    bool IsTemplate() const { return _isTemplate; }
    bool IsActiveSelf() const { return _activeSelf; }
    bool IsActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    int GetLayer() const { return _layer; }
    void SetLayer(int layer);

    /// The object survives scene loads for as long as it is a root.
    void KeepAcrossScenes() { _keptAcrossScenes = true; }
    bool IsKeptAcrossScenes() const { return _keptAcrossScenes; }
    /// `Find` passes over a hidden object and what is below it, so that only those who made it can reach it.
    void Hide() { _hidden = true; }
    bool IsHidden() const { return _hidden; }

    /// On an active object the component has had `Awake` and `OnEnable` when this returns.
    Ref<Component> AddComponent(const ClassInfo& info);
    Ref<Component> GetComponent(const ClassInfo& info) const;
    /// Depth first, this object before its children. Inactive children are passed over unless they are included.
    Ref<Component> GetComponentInChildren(const ClassInfo& info, bool includeInactive = false) const;
    /// This object's, or that of the nearest one above.
    Ref<Component> GetComponentInParents(const ClassInfo& info) const;
    /// The transform is the first. Copy the list before a walk that may call back.
    const std::vector<Ref<Component>>& GetComponents() const { return _components; }

    template <class T>
    Ref<T> AddComponent() {
        return Cast<T>(AddComponent(ClassOf<T>()));
    }
    template <class T>
    Ref<T> GetComponent() const {
        return Cast<T>(GetComponent(ClassOf<T>()));
    }
    template <class T>
    Ref<T> GetOrAddComponent() {
        const Ref<T> found = GetComponent<T>();
        return found ? found : AddComponent<T>();
    }
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        return Cast<T>(GetComponentInChildren(ClassOf<T>(), includeInactive));
    }
    template <class T>
    Ref<T> GetComponentInParents() const {
        return Cast<T>(GetComponentInParents(ClassOf<T>()));
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<Ref<T>> found;
        VisitTree(includeInactive, [&](SceneObject& object) {
            for (const Ref<Component>& component : object._components) {
                if (Ref<T> match = Cast<T>(component)) found.push_back(std::move(match));
            }
        });
        return found;
    }

    /// Calls `visit` for this object and those below, parents first. It must leave the tree's shape alone.
    template <class Visitor>
    void VisitTree(bool includeInactive, Visitor&& visit) {
        visit(*this);
        for (const Ref<Transform>& child : GetTransform().GetChildren()) {
            SceneObject& object = child->GetSceneObject();
            if (includeInactive || object._activeSelf) object.VisitTree(includeInactive, visit);
        }
    }

    /// `CallByName` on each of this object's components. False when none of them has such a member.
    bool SendMessage(std::string_view message, const Ref<Object>& argument = {});

    std::string name;

private:
    friend class Component;
    friend class Scene;
    friend class Transform;
    friend class TreeCopier;

    /// Linked, but not yet active.
    static Ref<SceneObject> Make(std::string name, const ClassInfo& transformClass, Transform* parent, bool isTemplate);

    void TearDown() override;

    Ref<Component> Attach(const ClassInfo& info);
    void Forget(Component& component);
    void RefreshActivity();
    void UpdateActivity(bool parentActive, std::vector<Ref<Component>>& switched);

    std::vector<Ref<Component>> _components;
    Transform* _transform = nullptr;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _isTemplate = false;
    bool _keptAcrossScenes = false;
    bool _hidden = false;
};

}  // namespace ringside
