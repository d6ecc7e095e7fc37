#pragma once

#include "engine/scene/Collider.h"
#include "engine/scene/SceneObject.h"

namespace ringside {

// Where the first scene keeps its UI.
inline constexpr std::string_view uiCameraPath = "UI/UICamera";
inline constexpr std::string_view uiCanvasPath = "UI/Canvas";

/// Empty when there is no such object, or it has no `T`.
template <class T>
Ref<T> FindComponent(std::string_view path) {
    const Ref<SceneObject> object = SceneObject::Find(path);
    return object ? object->GetComponent<T>() : nullptr;
}

/// Whether a point that was mapped onto the canvas's plane lies in a box there. Such a box may have no depth at all, so
/// the test allows for rounding.
inline bool IsInBox(const BoxCollider& box, const Vector3& world) {
    return box.GetBounds().Intersects({world, {1e-4f, 1e-4f, 1e-2f}});
}

}  // namespace ringside
