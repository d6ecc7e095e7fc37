#pragma once

#include "engine/scene/Transform.h"

namespace ringside {

/// Trails a target with a lag, and now and then turns left or right towards it.
class XTargetFollow : public Component {
public:
    static void Describe(Class<XTargetFollow>& c);

    Ref<Transform> target;
    Vector3 offset = {-1, 2, 0};
    /// The point it makes for: the target's position and the offset.
    Vector3 targetPos;
    /// The least speed.
    float speed = 1.5f;
    /// It sets out beyond `maxRange` and comes to rest within `minRange`.
    float minRange = 0.1f;
    float maxRange = 1;
    /// Seconds in which it would close the gap at its present speed.
    float closeTime = 0.4f;
    /// Seconds since it last turned, and between turns.
    float rotaClock = 0;
    float rotateTime = 2;
    /// The direction to the target.
    Vector3 parallel;

protected:
    void LateUpdate() override;

private:
    bool _isFollowing = false;
};

}  // namespace ringside
