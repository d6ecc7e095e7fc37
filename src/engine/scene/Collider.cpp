/*
 * Enabled colliders enter the list that `Contacts` sweeps, and the ticket taken on enabling takes
 * them out again. Bounds are worked out from the transform on each call, so nothing here has to be
 * refreshed when an object moves.
 */
#include "engine/scene/Collider.h"

#include "engine/scene/Contacts.h"
#include "engine/scene/Transform.h"

namespace ringside {

void Collider::Describe(Class<Collider>& c) {
    c.Base<Component>().Field("isTrigger", &Collider::isTrigger).Property("bounds", &Collider::GetBounds);
}

void Collider::OnEnable() {
    _ticket = Service<Contacts>().colliders.Add(this);
}

void Collider::OnDisable() {
    Service<Contacts>().colliders.RemoveTicket(_ticket);
}

void BoxCollider::Describe(Class<BoxCollider>& c) {
    c.Base<Collider>().Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
}

Bounds BoxCollider::GetBounds() const {
    return Bounds{center, glm::abs(size) * 0.5f}.Transformed(GetTransform().GetWorldMatrix());
}

void CircleCollider2D::Describe(Class<CircleCollider2D>& c) {
    c.Base<Collider>()
        .Field("offset", &CircleCollider2D::offset)
        .Field("radius", &CircleCollider2D::radius)
        .Method<&CircleCollider2D::OverlapPoint>("OverlapPoint");
}

Bounds CircleCollider2D::GetBounds() const {
    const Vector3 scale = glm::abs(GetTransform().GetWorldScale());
    // The larger scale wins, so the disc stays round: radius 0.5 under a scale of (2, -3, 1)
    // reaches 1.5.
    const float reach = std::abs(radius) * std::max(scale.x, scale.y);
    return {GetTransform().TransformPoint({offset, 0}), {reach, reach, 0}};
}

bool CircleCollider2D::OverlapPoint(const Vector2& world) const {
    const Bounds bounds = GetBounds();
    // The edge counts as inside; depth plays no part.
    return glm::distance(world, Vector2(bounds.center)) <= bounds.extents.x;
}

}  // namespace ringside
