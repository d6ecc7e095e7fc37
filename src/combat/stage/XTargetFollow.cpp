/*
 * Moves the object towards the target's position plus an offset, and on a separate clock sets its
 * yaw to one of two values. Two distances switch the following on and off, so it does not flicker
 * at a single limit.
 */
#include "combat/stage/XTargetFollow.h"

namespace ringside {

void XTargetFollow::Describe(Class<XTargetFollow>& c) {
    c.Base<Component>()
        .Field("target", &XTargetFollow::target)
        .Field("offset", &XTargetFollow::offset)
        .Field("targetPos", &XTargetFollow::targetPos)
        .Field("speed", &XTargetFollow::speed)
        .Field("minRange", &XTargetFollow::minRange)
        .Field("maxRange", &XTargetFollow::maxRange)
        .Field("closeTime", &XTargetFollow::closeTime)
        .Field("rotaClock", &XTargetFollow::rotaClock)
        .Field("rotateTime", &XTargetFollow::rotateTime)
        .Field("parallel", &XTargetFollow::parallel);
}

void XTargetFollow::LateUpdate() {
    if (!target) return;
    Transform& self = GetTransform();
    const Vector3 position = self.GetPosition();

    rotaClock += Clock::DeltaTime();
    parallel = Normalized(target->GetPosition() - position);
    if (rotaClock >= rotateTime) {
        // Uses the target itself, without the offset. A target straight above or below, with x at
        // 0, gives -180.
        self.SetEulerAngles({0, parallel.x > 0 ? 0 : -180, 0});
        rotaClock = 0;
    }

    targetPos = target->GetPosition() + offset;
    const float distance = glm::distance(position, targetPos);
    if (!_isFollowing) {
        _isFollowing = distance > maxRange;
        return;
    }
    // A gap of 2 and a closeTime of 0.4 give a speed of 5, which falls as the gap shrinks.
    const float closing = distance / closeTime;
    const float step = (closing > closeTime ? std::max(closing, speed) : speed) * Clock::DeltaTime();
    // Landing on the point when the step would reach it prevents overshoot, and avoids normalizing
    // a zero vector.
    self.SetPosition(step < distance ? position + Normalized(targetPos - position) * step : targetPos);
    if (distance < minRange) _isFollowing = false;
}

}  // namespace ringside
