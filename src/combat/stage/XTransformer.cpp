/*
 * Animates an object in one of three ways, chosen by transformType on each update: steady drift, a
 * sine sway or random jumps. Start also sets timers that show the object late and destroy it.
 */
#include "combat/stage/XTransformer.h"

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"

namespace ringside {

void XTransformer::Describe(Class<XTransformer>& c) {
    // The two receivers carry the names that Start passes to Invoke, so each pair must change
    // together.
    c.Base<Component>()
        .Field("delay", &XTransformer::delay, Access::SavedOnly)
        .Field("life", &XTransformer::life, Access::SavedOnly)
        .Field("transformType", &XTransformer::transformType, Access::SavedOnly)
        .Field("moveSpeed", &XTransformer::moveSpeed, Access::SavedOnly)
        .Field("rotateSpeed", &XTransformer::rotateSpeed, Access::SavedOnly)
        .Field("scaleSpeed", &XTransformer::scaleSpeed, Access::SavedOnly)
        .Field("sinRange", &XTransformer::sinRange, Access::SavedOnly)
        .Field("sinFrequency", &XTransformer::sinFrequency, Access::SavedOnly)
        .Field("randomRange", &XTransformer::randomRange, Access::SavedOnly)
        .Field("randomFrequency", &XTransformer::randomFrequency, Access::SavedOnly)
        .Receiver("DruneCreate", [](XTransformer& self) { self.GetSceneObject().SetActive(true); })
        .Receiver("DruneDelete", [](XTransformer& self) { Destroy(self.GetSceneObject()); });
}

void XTransformer::Start() {
    _tempTimer = 1 / randomFrequency;
    // Both timers start now, so life includes the delay: a delay of 2 and a life of 5 leave the
    // object visible for 3 seconds.
    if (delay > 0) Invoke("DruneCreate", delay);
    if (life > 0) Invoke("DruneDelete", life);
    if (delay > 0) GetSceneObject().SetActive(false);
}

void XTransformer::Update() {
    switch (transformType) {
        case transType::Transform: return Drift();
        case transType::randomTransform: return Jitter();
        case transType::sinTransform:
            // Sets the local position outright, so the sway centres on the parent's origin. A zero
            // range leaves the position alone.
            if (sinRange != Vector3())
                GetTransform().SetLocalPosition(std::sin(Clock::Time() * sinFrequency) * sinRange);
    }
}

void XTransformer::Drift() {
    Transform& self = GetTransform();
    const float seconds = Clock::DeltaTime();
    if (moveSpeed != Vector3()) return self.SetPosition(self.GetPosition() + self.GetRotation() * moveSpeed * seconds);
    // Multiplying on the right turns the object about its own axes.
    if (rotateSpeed != Vector3()) self.SetLocalRotation(self.GetLocalRotation() * FromEuler(rotateSpeed * seconds));
    if (scaleSpeed != Vector3()) self.SetLocalScale(self.GetLocalScale() + scaleSpeed);
}

void XTransformer::Jitter() {
    // The timer runs down even with a zero range, so a range set later can take effect at once.
    _tempTimer -= Clock::DeltaTime();
    if (randomRange == Vector3() || _tempTimer > 0) return;
    Random& random = Service<Random>();
    // Each jump is measured from the parent's origin, not from the last one, so jumps never wander
    // beyond randomRange.
    GetTransform().SetLocalPosition(randomRange *
                                    Vector3{random.Range(-1, 1), random.Range(-1, 1), random.Range(-1, 1)});
    _tempTimer = 1 / randomFrequency;
}

}  // namespace ringside
