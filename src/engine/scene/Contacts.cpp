/*
 * Finds the pairs of colliders that touch in this step and compares them with those of the step
 * before, to choose between enter, stay and exit. Shapes are sorted along x and swept to collect
 * the pairs, which are then sorted by key for the binary search. Exits are told before enters and
 * stays.
 */
#include "engine/scene/Contacts.h"

#include "engine/scene/SceneObject.h"

namespace ringside {
namespace {

void Tell(std::string_view message, const Ref<Collider>& receiver, const Ref<Collider>& other) {
    if (receiver) Ref(receiver->GetSceneObject())->SendMessage(message, other);
}

}  // namespace

void Contacts::Step() {
    // `FindPairs` appends, so `_pairs` has to be empty after the swap; the clear at the end of
    // each step sees to that.
    std::swap(_pairs, _lastPairs);
    FindPairs();

    const auto isIn = [](const std::vector<Pair>& pairs, const Pair& pair) {
        return std::ranges::binary_search(pairs, pair.Key(), {}, &Pair::Key);
    };
    const auto tellBoth = [](std::string_view message, const Pair& pair) {
        Tell(message, pair.older, pair.younger);
        Tell(message, pair.younger, pair.older);
    };
    for (const Pair& pair : _lastPairs) {
        if (!isIn(_pairs, pair)) tellBoth("OnTriggerExit", pair);
    }
    for (const Pair& pair : _pairs) tellBoth(isIn(_lastPairs, pair) ? "OnTriggerStay" : "OnTriggerEnter", pair);
    _lastPairs.clear();
}

bool Contacts::Touch(const Shape& a, const Shape& b) {
    if (!a.isCircle && !b.isCircle) return a.bounds.Intersects(b.bounds);

    // A circle is a point with a radius around it, and a box is a rectangle with none.
    const auto radius = [](const Shape& shape) { return shape.isCircle ? shape.bounds.extents.x : 0; };
    const auto core = [](const Shape& shape) { return shape.isCircle ? Vector2() : Vector2(shape.bounds.extents); };
    // For a circle of radius 1 at (0, 0) and a box with extents (2, 1) at (3, 2), the gap is (1,
    // 1). Its length is 1.41, so they do not touch although their bounds do.
    const Vector2 gap = glm::abs(Vector2(a.bounds.center - b.bounds.center)) - core(a) - core(b);
    return glm::length(glm::max(gap, 0.f)) <= radius(a) + radius(b);
}

void Contacts::FindPairs() {
    colliders.ForEach([&](const Ref<Collider>& collider) {
        const Bounds bounds = collider->GetBounds();
        // A NaN has no place in an order, and the sort below needs one.
        if (std::isnan(bounds.Min().x)) return;
        _shapes.push_back({collider, bounds, collider->GetClass().IsA(ClassOf<CircleCollider2D>())});
    });

    // Swept from left to right, each shape meets only those that start before it ends.
    std::ranges::sort(_shapes, {}, [](const Shape& shape) { return shape.bounds.Min().x; });
    for (auto a = _shapes.begin(); a != _shapes.end(); ++a) {
        for (auto b = a + 1; b != _shapes.end() && b->bounds.Min().x <= a->bounds.Max().x; ++b) {
            if (!(a->collider->isTrigger || b->collider->isTrigger) || !Touch(*a, *b)) continue;
            if (&a->collider->GetSceneObject() == &b->collider->GetSceneObject()) continue;
            // Ids make the key, not the order of the sweep: 7 and 3 give (3, 7) even after the two
            // have changed sides.
            const bool isOlder = a->collider->GetInstanceId() < b->collider->GetInstanceId();
            _pairs.push_back(isOlder ? Pair{a->collider, b->collider} : Pair{b->collider, a->collider});
        }
    }
    std::ranges::sort(_pairs, {}, &Pair::Key);
    _shapes.clear();
}

}  // namespace ringside
