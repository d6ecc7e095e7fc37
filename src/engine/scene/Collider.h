#pragma once

#include "engine/core/Bounds.h"
#include "engine/scene/Component.h"

namespace ringside {

/// A volume that can be asked for its bounds. Nothing is pushed or falls; a trigger only reports what touches it, see
/// `Contacts`.
class Collider : public Component {
public:
    static void Describe(Class<Collider>& c);

    /// In the world, as of now, whether or not the collider is enabled.
    virtual Bounds GetBounds() const = 0;

    bool isTrigger = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t _ticket = 0;
};

class BoxCollider : public Collider {
public:
    static void Describe(Class<BoxCollider>& c);

    Bounds GetBounds() const override;

    Vector3 center;
    Vector3 size = {1, 1, 1};
};

/// A disc that faces the camera. Its bounds have no depth, and it touches others at any depth.
class CircleCollider2D : public Collider {
public:
    static void Describe(Class<CircleCollider2D>& c);

    Bounds GetBounds() const override;
    bool OverlapPoint(const Vector2& world) const;

    Vector2 offset;
    float radius = 0.5f;
};

}  // namespace ringside
