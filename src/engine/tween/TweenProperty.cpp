/*
 * Builds properties that turn a transform or wrap another property's getter and setter. The
 * wrappers hold copies of those delegates, so they can be stacked, and they pass a failed read or
 * write on as a failure. The turning and blending forms remember what they last applied, because
 * the tween hands them a total and not a step.
 */
#include "engine/tween/TweenProperty.h"

#include "engine/scene/Transform.h"

namespace ringside {
namespace {

std::optional<Vector4> Zero() {
    return Vector4();
}

}  // namespace

TweenProperty TweenProperty::TurnOf(Transform& transform, Space axes) {
    return {transform, 3, &Zero, [&transform, axes, applied = Quaternion()](const Vector4& angles) mutable {
                // The former turn is taken back and the new one put on in a single write. Going
                // from 30 to 50 degrees about one axis turns the transform by 20.
                const Quaternion undo = glm::conjugate(std::exchange(applied, Normalized(FromEuler(Vector3(angles)))));
                if (axes == Space::World) {
                    transform.SetRotation(applied * undo * transform.GetRotation());
                } else {
                    transform.SetLocalRotation(transform.GetLocalRotation() * undo * applied);
                }
                return true;
            }};
}

TweenProperty TweenProperty::Component(int index) const {
    return {target, 1,
            [get = get, index] {
                const std::optional<Vector4> whole = get();
                return whole ? std::optional(ToComponents((*whole)[index])) : std::nullopt;
            },
            [get = get, set = set, index](const Vector4& value) {
                std::optional<Vector4> whole = get();
                if (whole) (*whole)[index] = value.x;
                return whole && set(*whole);
            }};
}

TweenProperty TweenProperty::Snapped(bool snapping) const {
    if (!snapping) return *this;
    return {target, componentCount, get, [set = set](const Vector4& value) { return set(glm::round(value)); }};
}

TweenProperty TweenProperty::Blended() const {
    return {target, componentCount, &Zero, [get = get, set = set, applied = Vector4()](const Vector4& offset) mutable {
                const std::optional<Vector4> value = get();
                // Offsets of 2 and then 5 add 2 and then 3, so changes that others make to the
                // value in between survive.
                return value && set(*value + offset - std::exchange(applied, offset));
            }};
}

}  // namespace ringside
