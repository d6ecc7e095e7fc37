#pragma once

#include "engine/scene/Transform.h"

namespace ringside {

/// Orbits its object around a target, about each chosen axis in the order y, x, z.
class XRotate : public Component {
public:
    static void Describe(Class<XRotate>& c);

    Ref<Transform> Target;
    /// Degrees a second.
    float RotationFactor = 5;
    bool x = false;
    bool y = true;
    bool z = false;
    /// About the target's local position and the object's own axes, instead of the world's.
    bool local = false;

protected:
    void LateUpdate() override;

private:
    void Orbit(const Vector3& axis);
};

}  // namespace ringside
