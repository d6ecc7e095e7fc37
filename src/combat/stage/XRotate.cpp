/*
 * Swings the object's position about the target and turns its rotation by the same angle, so it
 * keeps the same side towards the centre.
 */
#include "combat/stage/XRotate.h"

namespace ringside {

void XRotate::Describe(Class<XRotate>& c) {
    c.Base<Component>()
        .Field("Target", &XRotate::Target)
        .Field("RotationFactor", &XRotate::RotationFactor)
        .Field("x", &XRotate::x)
        .Field("y", &XRotate::y)
        .Field("z", &XRotate::z)
        .Field("local", &XRotate::local);
}

void XRotate::LateUpdate() {
    if (!Target) return;
    // Each call reads the transform that the one before it wrote, so changing the order changes
    // the result when several axes are on.
    if (y) Orbit({0, 1, 0});
    if (x) Orbit({1, 0, 0});
    if (z) Orbit({0, 0, 1});
}

void XRotate::Orbit(const Vector3& axis) {
    Transform& self = GetTransform();
    const Vector3 centre = local ? Target->GetLocalPosition() : Target->GetPosition();
    const float angle = glm::radians(RotationFactor * Clock::DeltaTime());
    const Quaternion turn = glm::angleAxis(angle, local ? self.GetRotation() * axis : axis);
    self.SetPosition(centre + turn * (self.GetPosition() - centre));
    self.SetRotation(turn * self.GetRotation());
}

}  // namespace ringside
