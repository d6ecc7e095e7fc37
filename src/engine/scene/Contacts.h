#pragma once

#include "engine/core/SafeList.h"
#include "engine/scene/Collider.h"

namespace ringside {

/// Tells objects what their triggers touch, and what triggers they touch. A box counts as its world bounds.
///
/// Both objects' components are called by name with the other collider: `OnTriggerEnter` in the first physics step of
/// a contact, `OnTriggerStay` in each further one, and `OnTriggerExit` once it is over, also because the other
/// collider was switched off or destroyed.
class Contacts {
public:
    /// The physics step.
    void Step();

    /// The enabled ones.
    SafeList<Ref<Collider>> colliders;

private:
    struct Shape {
        Ref<Collider> collider;
        Bounds bounds;
        bool isCircle;
    };

    struct Pair {
        std::pair<int, int> Key() const { return {older->GetInstanceId(), younger->GetInstanceId()}; }

        Ref<Collider> older, younger;
    };

    static bool Touch(const Shape& a, const Shape& b);
    void FindPairs();

    std::vector<Shape> _shapes;
    /// This step's and the one's before, both in order of their keys.
    std::vector<Pair> _pairs, _lastPairs;
};

}  // namespace ringside
