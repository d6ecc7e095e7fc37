#pragma once

#include "engine/scene/SceneObject.h"

namespace ringside {

/// Copies a template or a live object with everything below it, under the same name and with the same local pose.
///
/// Saved fields are copied. Those that refer into the tree refer to the copy's own members, assets are shared, and
/// records are copied along. The copy wakes before this returns if it is active.
Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, const Ref<Transform>& parent = {});

/// As a root with the given pose, which it has before it wakes.
Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, const Vector3& position, const Quaternion& rotation);

/// As a root that is switched off, so that nothing wakes yet.
Ref<SceneObject> InstantiateInactive(SceneObject& original);

/// As another template.
Ref<SceneObject> CopyTemplate(SceneObject& original);

/// For a component, its counterpart in a copy of its object; for an asset or a record, a new one with the same saved
/// fields.
Ref<Object> InstantiateAny(Object& original);

/// Whether anything outside the tree of `root` refers to one of its members. What the members' class descriptions
/// declare counts as inside, and so do `kept`, the caller's own reference to the root, and the tree's place in the
/// world. Each member is reached from outside when more refer to it than that.
bool IsReferredToFromOutside(SceneObject& root, const RefBase& kept);

}  // namespace ringside
