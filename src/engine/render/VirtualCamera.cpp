/*
 * `DriveMainCamera` picks one enabled virtual camera and lets it pose the main camera. `Drive`
 * passes a position through the stages found on the same object: follow, confine, then shake. The
 * unshaken result is stored in the virtual camera's own transform, where the next frame's follow
 * starts.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace ringside {

void VirtualCamera::Describe(Class<VirtualCamera>& c) {
    c.Base<Component>().Field("follow", &VirtualCamera::follow).Field("fieldOfView", &VirtualCamera::fieldOfView);
}

Ref<VirtualCamera> VirtualCamera::GetLive() {
    Ref<VirtualCamera> live;
    Service<Enabled>().ForEach([&](const Ref<VirtualCamera>& camera) { live = camera; });
    return live;
}

void VirtualCamera::DriveMainCamera() {
    if (const Ref<VirtualCamera> live = GetLive()) live->Drive();
}

template <class T>
Ref<T> VirtualCamera::GetStage() const {
    const Ref<T> stage = GetSceneObject().GetComponent<T>();
    return stage && stage->IsEnabled() ? stage : nullptr;
}

void VirtualCamera::Drive() {
    Vector3 position = GetTransform().GetPosition();
    if (const auto body = GetStage<CameraBody>()) position = body->Follow(position, follow, Clock::DeltaTime());
    if (const auto confiner = GetStage<CameraConfiner>()) position = confiner->Confine(position);
    GetTransform().SetPosition(position);
    // Added after the position is stored, so a shake neither builds up from frame to frame nor is
    // held back by the confiner.
    if (const auto impulse = GetStage<ImpulseSource>()) position += impulse->GetOffset();

    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;
    camera->GetTransform().SetPosition(position);
    camera->GetTransform().SetRotation(GetTransform().GetRotation());
    camera->fieldOfView = fieldOfView + fieldOfViewOffset;
}

void CameraBody::Describe(Class<CameraBody>& c) {
    c.Base<Component>().Field("followOffset", &CameraBody::followOffset).Field("damping", &CameraBody::damping);
}

Vector3 CameraBody::Follow(const Vector3& position, const Ref<Transform>& target, float seconds) {
    if (!target) return position;
    // Only the first call after a change of target jumps. Without a target the id is kept, so
    // coming back to the same one eases.
    const bool isNew = std::exchange(_targetId, target->GetInstanceId()) != target->GetInstanceId();
    Vector3 goal = target->GetPosition() + followOffset;
    for (int axis = 0; axis < 3 && !isNew; ++axis) {
        const float lag = position[axis] - goal[axis];
        // With damping 1 and a lag of 10, half a second leaves 10 * 0.01^0.5 = 1, in however many
        // frames it passes if the goal rests. An axis without damping lands on the goal at once.
        if (damping[axis] > 0 && std::isfinite(lag)) goal[axis] += lag * std::pow(0.01f, seconds / damping[axis]);
    }
    return goal;
}

void CameraConfiner::Describe(Class<CameraConfiner>& c) {
    c.Base<Component>().Field("boundingVolume", &CameraConfiner::boundingVolume);
}

Vector3 CameraConfiner::Confine(const Vector3& position) const {
    if (!boundingVolume) return position;
    const Bounds bounds = boundingVolume->GetBounds();
    return glm::clamp(position, bounds.Min(), bounds.Max());
}

void ImpulseSource::Describe(Class<ImpulseSource>& c) {
    c.Base<Component>()
        .Field("amplitude", &ImpulseSource::amplitude)
        .Field("frequency", &ImpulseSource::frequency)
        .Field("duration", &ImpulseSource::duration)
        .Method<&ImpulseSource::GenerateImpulse>("GenerateImpulse");
}

void ImpulseSource::GenerateImpulse(float strength) {
    // Signs are ignored in the comparison. Halfway through a shake of strength 1, 0.25 is left:
    // 0.2 is dropped and 0.3 takes over.
    if (!std::isfinite(strength) || std::abs(strength) < std::abs(StrengthLeft())) return;
    _strength = strength;
    _startTime = Clock::PreciseTime();
}

Vector3 ImpulseSource::GetOffset() const {
    // The axes swing at different rates, so that the shake does not run along one line.
    const float phase = glm::two_pi<float>() * frequency * Age();
    return amplitude * glm::cos(phase * Vector3(0.73f, 1, 0.51f)) * StrengthLeft();
}

float ImpulseSource::StrengthLeft() const {
    // Without the clamp the square would grow again once the duration has passed.
    const float left = Clamp01(1 - Age() / duration);
    return _strength * left * left;
}

}  // namespace ringside
