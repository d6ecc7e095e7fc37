/*
 * Builds the nodes of the scene tree, finds them by path, switches them on and off and takes them
 * apart. A new object is first linked with its transform, and RefreshActivity then settles whether
 * it is active. That state is cached, so a change above it, a switch of its own or its destruction
 * passes through RefreshActivity, which updates the tree first and lets the affected components
 * react afterwards. Once an object is torn down its `_transform` is null, and some methods call
 * GetTransform just for the error it then throws.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Scene.h"

namespace ringside {
namespace {

/// Components that wait for their `Refresh`. Nested switches stack up in it, so that switching allocates nothing.
struct SwitchedComponents {
    std::vector<Ref<Component>> stack;
};

// An inactive or hidden object ends the search of its whole subtree. With `atAnyDepth` the first
// name may match here or further down; without it, it must match here.
Ref<SceneObject> FindActive(SceneObject& object, std::string_view path, bool atAnyDepth) {
    if (!object.IsActiveInHierarchy() || object.IsHidden()) return nullptr;

    const size_t slash = path.find('/');
    const bool matches = object.name == path.substr(0, slash);
    if (matches && slash == path.npos) return object;

    for (const Ref<Transform>& child : object.GetTransform().GetChildren()) {
        // For "UI/Canvas" at an object named UI, each child is first asked for "Canvas" at its own
        // level and then, if any depth is allowed, for the full "UI/Canvas", so an inner UI can
        // still supply what the outer one lacks.
        Ref<SceneObject> found = matches ? FindActive(child->GetSceneObject(), path.substr(slash + 1), false) : nullptr;
        if (!found && atAnyDepth) found = FindActive(child->GetSceneObject(), path, true);
        if (found) return found;
    }
    return nullptr;
}

}  // namespace

void SceneObject::Describe(Class<SceneObject>& c) {
    c.Base<SceneMember>()
        .Links(&SceneObject::_components)
        .Factory([](std::string name) { return Create(std::move(name)); })
        .Factory(&Create)
        .Function("Find", &Find)
        .Field("name", &SceneObject::name, Access::ScriptOnly)
        .Property("transform", &SceneObject::GetTransform)
        .PlainProperty("activeSelf", &SceneObject::IsActiveSelf)
        .PlainProperty("activeInHierarchy", &SceneObject::IsActiveInHierarchy)
        .Property("layer", &SceneObject::GetLayer, &SceneObject::SetLayer, Access::ScriptOnly)
        .Method<&SceneObject::SetActive>("SetActive")
        .Method<&SceneObject::KeepAcrossScenes>("KeepAcrossScenes")
        .Method("AddComponent", [](SceneObject& self, const ClassInfo& info) { return self.AddComponent(info); })
        .Method("GetComponent", [](SceneObject& self, const ClassInfo& info) { return self.GetComponent(info); })
        .Method(
            "GetComponentInChildren",
            [](SceneObject& self, const ClassInfo& info, bool all) { return self.GetComponentInChildren(info, all); },
            false);
}

Ref<SceneObject> SceneObject::Create(std::string name, const ClassInfo& transformClass) {
    Ref<SceneObject> object = Make(std::move(name), transformClass, nullptr, false);
    object->RefreshActivity();
    return object;
}

Ref<SceneObject> SceneObject::CreateTemplate(std::string name, const ClassInfo& transformClass) {
    return Make(std::move(name), transformClass, nullptr, true);
}

Ref<SceneObject> SceneObject::Make(std::string name, const ClassInfo& transformClass, Transform* parent,
                                   bool isTemplate) {
    if (!transformClass.IsA(ClassOf<Transform>())) throw Error("{} is no transform", transformClass.GetName());
    Ref<SceneObject> object = New<SceneObject>();
    object->name = std::move(name);
    object->_isTemplate = isTemplate;
    object->_transform = static_cast<Transform*>(object->Attach(transformClass).Get());
    // Attach has set the owner by now, which Link needs to enter a parentless object, template or
    // not, among the scene's roots.
    object->_transform->Link(parent);
    if (parent) object->_transform->OnParentChanged(false);
    return object;
}

Ref<SceneObject> SceneObject::Find(std::string_view path) {
    const bool fromRoot = path.starts_with('/');
    Ref<SceneObject> found;
    Service<Scene>().ForEachRoot([&](SceneObject& root) {
        // ForEachRoot has no early exit, so the check on `found` keeps the first hit and spares
        // the later roots the search.
        if (!found) found = FindActive(root, path.substr(fromRoot ? 1 : 0), !fromRoot);
    });
    return found;
}

Transform& SceneObject::GetTransform() const {
    if (!_transform) throw Error("the scene object {} has been destroyed", name);
    return *_transform;
}

void SceneObject::SetActive(bool active) {
    GetTransform();
    // Under an inactive parent just the object's own flag changes; RefreshActivity then finds the
    // cached state as it was and switches no component.
    if (std::exchange(_activeSelf, active) != active) RefreshActivity();
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= layerCount) throw Error("there is no layer {}", layer);
    _layer = layer;
}

Ref<Component> SceneObject::AddComponent(const ClassInfo& info) {
    GetTransform();
    if (IsBeingDestroyed()) throw Error("the scene object {} is being destroyed", name);
    if (!info.IsA(ClassOf<Component>())) throw Error("{} is no component", info.GetName());
    if (info.IsA(ClassOf<Transform>())) throw Error("{} already has its transform", name);
    Ref<Component> component = Attach(info);
    component->Refresh();
    return component;
}

Ref<Component> SceneObject::GetComponent(const ClassInfo& info) const {
    GetTransform();
    for (const Ref<Component>& component : _components) {
        if (component->GetClass().IsA(info)) return component;
    }
    return nullptr;
}

Ref<Component> SceneObject::GetComponentInChildren(const ClassInfo& info, bool includeInactive) const {
    Ref<Component> found = GetComponent(info);
    for (const Ref<Transform>& child : GetTransform().GetChildren()) {
        if (found) break;
        const SceneObject& object = child->GetSceneObject();
        // The child's own flag is tested, not its state in the hierarchy, so the search also works
        // in a template, where no object is active in the hierarchy.
        if (includeInactive || object._activeSelf) found = object.GetComponentInChildren(info, includeInactive);
    }
    return found;
}

Ref<Component> SceneObject::GetComponentInParents(const ClassInfo& info) const {
    for (const Transform* step = &GetTransform(); step; step = step->_parent) {
        if (Ref<Component> found = step->GetSceneObject().GetComponent(info)) return found;
    }
    return nullptr;
}

bool SceneObject::SendMessage(std::string_view message, const Ref<Object>& argument) {
    bool received = false;
    for (const Ref<Component>& component : std::vector(_components)) {
        // The copy may hold a component that an earlier call has destroyed. When Guarded returns
        // false, the assignment may not have been reached, and the message counts as received all
        // the same.
        if (component && !Guarded([&] { received |= CallByName(*component, message, argument); })) received = true;
    }
    return received;
}

void SceneObject::TearDown() {
    // UpdateActivity treats an object being destroyed as inactive, so this switches the tree off
    // while its components and children are still in place.
    RefreshActivity();

    // Components go first, so that they still find the children. Callbacks may change both lists meanwhile.
    const auto isLeft = [&](const Ref<Component>& c) { return c != _transform && !c->IsBeingDestroyed(); };
    for (auto next = _components.begin(); (next = std::ranges::find_if(_components, isLeft)) != _components.end();) {
        DestroyImmediate(*next);
    }

    const Ref<Transform> transform = _transform;
    while (!transform->_children.empty()) {
        const Ref<Transform> child = transform->_children.back();
        DestroyImmediate(child->GetSceneObject());
        // Still here when it is the child's own destruction that led to this one.
        if (child->_parent == _transform) child->Unlink();
    }

    transform->Unlink();
    DestroyImmediate(transform);
    _transform = nullptr;
}

Ref<Component> SceneObject::Attach(const ClassInfo& info) {
    Ref<Component> component = Cast<Component>(info.Create());
    component->_owner = this;
    component->_phases = info.GetTraits();
    if (_components.empty()) _components.reserve(3);
    _components.push_back(component);
    return component;
}

void SceneObject::Forget(Component& component) {
    std::erase(_components, &component);
}

void SceneObject::RefreshActivity() {
    const Transform* parent = GetTransform()._parent;
    auto& switched = Service<SwitchedComponents>().stack;
    const size_t first = switched.size();

    // The whole tree knows its new state before the first callback looks at it.
    UpdateActivity(parent ? parent->GetSceneObject()._activeInHierarchy : !_isTemplate, switched);
    // Refresh may switch further objects, which push their components above `end` and cut the
    // stack back to that height. Such a push can move the storage, so the loop goes by index and
    // fixed bounds, not by iterators. With 2 entries waiting and 3 added here, it runs from 2 to 4
    // and leaves 2 again.
    for (size_t i = first, end = switched.size(); i < end; ++i) switched[i].Get()->Refresh();
    switched.resize(first);
}

void SceneObject::UpdateActivity(bool parentActive, std::vector<Ref<Component>>& switched) {
    const bool active = parentActive && _activeSelf && !IsBeingDestroyed();
    // An unchanged state ends the walk, since nothing above the children has changed for them.
    // Switching off a parent whose child was already off collects the parent's components but not
    // the child's.
    if (std::exchange(_activeInHierarchy, active) == active) return;
    // One by one: the lists are short, and a range insertion costs more than the copies.
    for (const Ref<Component>& component : _components) switched.push_back(component);
    for (const Ref<Transform>& child : _transform->_children) child->GetSceneObject().UpdateActivity(active, switched);
}

}  // namespace ringside
