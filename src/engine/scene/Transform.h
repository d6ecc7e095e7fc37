#pragma once

#include "engine/scene/Component.h"

namespace ringside {

/// A scene object's place: its pose under its parent, and its children. Every object has exactly one, which ends with
/// it. Once it has, every member throws.
class Transform : public Component {
public:
    static void Describe(Class<Transform>& c);

    const Vector3& GetLocalPosition() const { return Live()._position; }
    const Quaternion& GetLocalRotation() const { return Live()._rotation; }
    const Vector3& GetLocalScale() const { return Live()._scale; }
    Vector3 GetLocalEulerAngles() const { return ToEuler(GetLocalRotation()); }
    virtual void SetLocalPosition(const Vector3& position);
    void SetLocalRotation(const Quaternion& rotation);
    void SetLocalScale(const Vector3& scale);
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(FromEuler(degrees)); }

    Vector3 GetPosition() const { return _parent ? Vector3(GetWorldMatrix()[3]) : GetLocalPosition(); }
    /// Under a negative scale this is the mirrored rotation, so the sign stays with the same axis of the world scale.
    Quaternion GetRotation() const;
    /// The product of the scales from the root down; exact unless an uneven scale lies above a rotation.
    Vector3 GetWorldScale() const;
    Vector3 GetEulerAngles() const { return ToEuler(GetRotation()); }
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    void SetEulerAngles(const Vector3& degrees) { SetRotation(FromEuler(degrees)); }

    Vector3 GetRight() const { return GetRotation() * Vector3(1, 0, 0); }
    Vector3 GetForward() const { return GetRotation() * Vector3(0, 0, 1); }

    /// Worked out when asked for, and kept until this transform or one above it moves.
    const Matrix4& GetWorldMatrix() const {
        if (Live()._stale) UpdateWorldMatrix();
        return _world;
    }
    Vector3 TransformPoint(const Vector3& local) const { return GetWorldMatrix() * Vector4(local, 1); }
    /// An axis of scale 0 gives 0.
    Vector3 InverseTransformPoint(const Vector3& world) const;

    Ref<Transform> GetParent() const { return Live()._parent; }
    /// Makes this the last child of `parent`, or a root for none. Throws for a parent that lies below this transform
    /// or has been destroyed, and between a template and the scene.
    void SetParent(const Ref<Transform>& parent, bool keepWorld = true);
    /// True for the transform itself too.
    bool IsBelow(const Transform& ancestor) const;
    /// Whether the scene lists its object among its roots, which it then holds.
    bool IsSceneRoot() const { return _rootTicket != 0; }

    /// Copy it before a walk that may call back.
    const std::vector<Ref<Transform>>& GetChildren() const { return Live()._children; }
    /// From 0. A root has no siblings.
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

    /// The descendant at a path of names such as "Shape/Head", active or not; this transform for an empty path.
    Ref<Transform> Find(std::string_view path);

protected:
    /// The transform has a new parent, or has been given its first.
    virtual void OnParentChanged(bool /*keptWorld*/) {}

private:
    friend class Scene;
    friend class SceneObject;

    void TearDown() override;

    const Transform& Live() const {
        if (!IsAlive()) GetSceneObject();
        return *this;
    }
    void MarkStale() {
        if (!Live()._stale) MarkTreeStale();
    }
    void MarkTreeStale();
    void UpdateWorldMatrix() const;
    void Link(Transform* parent);
    void Unlink();

    Transform* _parent = nullptr;
    std::vector<Ref<Transform>> _children;
    /// A root's place in the scene's list.
    uint64_t _rootTicket = 0;
    Vector3 _position;
    Quaternion _rotation;
    Vector3 _scale = {1, 1, 1};
    /// Whatever lies below a stale transform is stale too.
    mutable bool _stale = true;
    mutable Matrix4 _world;
};

}  // namespace ringside
