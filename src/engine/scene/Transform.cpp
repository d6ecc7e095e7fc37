/*
 * Keeps a node's pose relative to its parent and derives the world pose from it. The world matrix
 * is cached: a change marks the transform and those below it stale, and the next request
 * recomputes what it needs up the chain. World rotation and scale are gathered by walking up the
 * parents instead. Link and Unlink keep the parent pointer in step with the parent's list, or with
 * the scene's list for a root, and leave callbacks and activity to their callers.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/Scene.h"

namespace ringside {
namespace {

/// How `rotation` looks through the mirrors that the negative components of `scale` are. Its own inverse.
Quaternion Mirrored(const Quaternion& rotation, const Vector3& scale) {
    // A mirror reverses turns about the axes it does not negate: with scale (-1, 1, 1), x keeps
    // its sign while y and z change theirs, so 90 degrees about y become -90. A scale of 0 counts
    // as positive.
    const Vector3 sign(scale.x < 0 ? -1 : 1, scale.y < 0 ? -1 : 1, scale.z < 0 ? -1 : 1);
    return {rotation.w, rotation.x * sign.y * sign.z, rotation.y * sign.x * sign.z, rotation.z * sign.x * sign.y};
}

Vector3 Unscaled(const Vector3& v, const Vector3& scale) {
    return {scale.x != 0 ? v.x / scale.x : 0, scale.y != 0 ? v.y / scale.y : 0, scale.z != 0 ? v.z / scale.z : 0};
}

Transform& ChildFromOne(Transform& parent, int index) {
    const auto& children = parent.GetChildren();
    if (index < 1 || index > std::ssize(children)) throw Error("there is no child {} of {}", index, children.size());
    return *children[index - 1];
}

}  // namespace

void Transform::Describe(Class<Transform>& c) {
    c.Base<Component>()
        .Links(&Transform::_children)
        .Property("localPosition", &Transform::GetLocalPosition, &Transform::SetLocalPosition)
        .Property("localRotation", &Transform::GetLocalRotation, &Transform::SetLocalRotation)
        .Property("localScale", &Transform::GetLocalScale, &Transform::SetLocalScale)
        .Property("localEulerAngles", &Transform::GetLocalEulerAngles, &Transform::SetLocalEulerAngles,
                  Access::ScriptOnly)
        .Property("position", &Transform::GetPosition, &Transform::SetPosition, Access::ScriptOnly)
        .Property("rotation", &Transform::GetRotation, &Transform::SetRotation, Access::ScriptOnly)
        .Property("eulerAngles", &Transform::GetEulerAngles, &Transform::SetEulerAngles, Access::ScriptOnly)
        .Property("worldScale", &Transform::GetWorldScale)
        .Property(
            "parent", &Transform::GetParent, [](Transform& self, const Ref<Transform>& to) { self.SetParent(to); },
            Access::ScriptOnly)
        .PlainProperty("childCount", [](Transform& self) { return self.GetChildren().size(); })
        .Method<&Transform::SetParent>("SetParent", true)
        .Method<&Transform::SetAsLastSibling>("SetAsLastSibling")
        .Method<&Transform::Find>("Find")
        .Method<&ChildFromOne>("GetChild")
        .Method<&Transform::TransformPoint>("TransformPoint")
        .Method<&Transform::InverseTransformPoint>("InverseTransformPoint");
}

void Transform::SetLocalPosition(const Vector3& position) {
    MarkStale();
    _position = position;
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    MarkStale();
    // Kept at unit length, because InverseTransformPoint uses the conjugate as the inverse.
    _rotation = Normalized(rotation);
}

void Transform::SetLocalScale(const Vector3& scale) {
    MarkStale();
    _scale = scale;
}

Quaternion Transform::GetRotation() const {
    Quaternion rotation = GetLocalRotation();
    for (const Transform* above = _parent; above; above = above->_parent) {
        rotation = above->_rotation * Mirrored(rotation, above->_scale);
    }
    return rotation;
}

Vector3 Transform::GetWorldScale() const {
    Vector3 scale = GetLocalScale();
    for (const Transform* above = _parent; above; above = above->_parent) scale *= above->_scale;
    return scale;
}

void Transform::SetPosition(const Vector3& position) {
    if (!_parent) return SetLocalPosition(position);
    SetLocalPosition(_parent->InverseTransformPoint(position));
}

void Transform::SetRotation(const Quaternion& rotation) {
    if (!_parent) return SetLocalRotation(rotation);
    // Undoes GetRotation: the parent's rotation is taken off first, then the mirroring, which is
    // its own inverse.
    SetLocalRotation(Mirrored(glm::conjugate(_parent->GetRotation()) * rotation, _parent->GetWorldScale()));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Vector3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
    // Takes off position, rotation and scale, in this order. For a root at (1, 0, 0) with scale 2
    // and no rotation, the point (5, 0, 0) becomes (2, 0, 0).
    return Unscaled(glm::conjugate(_rotation) * (inParent - GetLocalPosition()), _scale);
}

void Transform::SetParent(const Ref<Transform>& parent, bool keepWorld) {
    const Ref<SceneObject> object = GetSceneObject();
    Transform* const target = parent.Get();
    // Naming the present parent changes nothing, not even the order among the siblings.
    if (target == _parent) return;
    if (target && target->GetSceneObject().IsTemplate() != object->IsTemplate()) {
        throw Error("{} cannot go under {}: only one is a template; instantiate it first", object->name,
                    target->GetSceneObject().name);
    }
    // A loop of parents would keep the walks up the tree from ending.
    if (target && target->IsBelow(*this)) throw Error("{} cannot go under itself", object->name);

    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    // Taken before Unlink, since the getters go through the old parent.
    const std::optional<Pose> world =
        keepWorld ? std::optional<Pose>({GetPosition(), GetRotation(), GetWorldScale()}) : std::nullopt;
    Unlink();
    Link(target);
    if (world) {
        SetPosition(world->position);
        SetRotation(world->rotation);
        // A world scale of 6 under a parent of 2 becomes a local 3.
        SetLocalScale(target ? Unscaled(world->scale, target->GetWorldScale()) : world->scale);
    }
    OnParentChanged(keepWorld);
    // The new parent may differ in activity, so the state is worked out again, unless the callback
    // has destroyed the object.
    if (object) object->RefreshActivity();
}

bool Transform::IsBelow(const Transform& ancestor) const {
    const Transform* step = this;
    while (step && step != &ancestor) step = step->_parent;
    return step != nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!Live()._parent) return 0;
    const auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!Live()._parent) return;
    const Ref<Transform> self = this;
    auto& siblings = _parent->_children;
    siblings.erase(siblings.begin() + GetSiblingIndex());
    // The bounds are those of the list without this transform: in (A, B, C), moving A to 1 gives
    // (B, A, C), and 2 or more puts it last.
    siblings.insert(siblings.begin() + std::clamp<ptrdiff_t>(index, 0, std::ssize(siblings)), self);
}

Ref<Transform> Transform::Find(std::string_view path) {
    if (path.empty()) return GetTransform();
    const size_t slash = path.find('/');
    for (const Ref<Transform>& child : GetChildren()) {
        if (child->GetSceneObject().name != path.substr(0, slash)) continue;
        // A miss goes on to the next child of the same name, so "Arm/Hand" is found under a second
        // Arm when the first has no Hand.
        if (Ref<Transform> found = child->Find(slash == path.npos ? "" : path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Transform::TearDown() {
    // Destroying a transform means destroying its object, which cannot be without one.
    DestroyImmediate(GetSceneObject());
    Component::TearDown();
}

void Transform::MarkTreeStale() {
    _stale = true;
    // MarkStale stops at a child that is already stale, so moving a transform again before its
    // matrix is read does not repeat the walk.
    for (const Ref<Transform>& child : _children) child.Get()->MarkStale();
}

void Transform::UpdateWorldMatrix() const {
    const Matrix4 local = ComposeMatrix(_position, _rotation, _scale);
    // Asking the parent first brings the chain above up to date, which keeps a fresh transform
    // from lying below a stale one.
    _world = _parent ? _parent->GetWorldMatrix() * local : local;
    _stale = false;
}

void Transform::Link(Transform* parent) {
    _parent = parent;
    if (parent) {
        parent->_children.emplace_back(this);
    } else {
        _rootTicket = Service<Scene>()._roots.Add(GetSceneObject());
    }
    MarkStale();
}

void Transform::Unlink() {
    if (_rootTicket) Service<Scene>()._roots.RemoveTicket(std::exchange(_rootTicket, 0));
    if (!_parent) return;
    // From the back, where a tree that is being destroyed is taken apart.
    auto& siblings = std::exchange(_parent, nullptr)->_children;
    // For a reverse iterator, base() points one past the element found, hence the step back: in
    // (A, B, C), finding B yields the place of C.
    siblings.erase(std::find(siblings.rbegin(), siblings.rend(), this).base() - 1);
}

}  // namespace ringside
