#pragma once

#include "engine/core/SafeList.h"
#include "engine/scene/Collider.h"
#include "engine/scene/Transform.h"

namespace ringside {

/// A point of view. The one enabled last gives the main camera its pose and lens, after everything else has moved.
///
/// The stages below shape it when they are enabled on the same object, in the order in which they stand here.
class VirtualCamera : public Component {
public:
    static void Describe(Class<VirtualCamera>& c);

    /// Empty when none is enabled.
    static Ref<VirtualCamera> GetLive();
    /// The frame's step.
    static void DriveMainCamera();

    Ref<Transform> follow;
    float fieldOfView = 40;
    /// Added to it, for a passing jolt that leaves the lens as it was set.
    float fieldOfViewOffset = 0;

protected:
    void OnEnable() override { Service<Enabled>().Add(this); }
    void OnDisable() override { Service<Enabled>().Remove(this); }

private:
    struct Enabled : SafeList<Ref<VirtualCamera>> {};

    template <class T>
    Ref<T> GetStage() const;
    void Drive();
};

/// Keeps the camera at an offset from whom it follows, in the world's axes.
class CameraBody : public Component {
public:
    static void Describe(Class<CameraBody>& c);

    /// Where the camera goes from `position` in that much time. It jumps to a target that is new.
    Vector3 Follow(const Vector3& position, const Ref<Transform>& target, float seconds);

    Vector3 followOffset = {0, 0, -10};
    /// Along each axis, the seconds in which it makes up all but a hundredth of its lag.
    Vector3 damping;

private:
    int _targetId = 0;
};

/// Keeps the camera's position inside the bounds of a collider.
class CameraConfiner : public Component {
public:
    static void Describe(Class<CameraConfiner>& c);

    Vector3 Confine(const Vector3& position) const;

    Ref<Collider> boundingVolume;
};

/// Shakes the picture. The virtual camera's own object stays where it is.
class ImpulseSource : public Component {
public:
    static void Describe(Class<ImpulseSource>& c);

    /// Replaces the shake under way, unless what is left of that is stronger.
    void GenerateImpulse(float strength);
    Vector3 GetOffset() const;

    /// The first swing of an impulse of strength 1.
    Vector3 amplitude = {0.1f, 0.15f, 0};
    /// Swings a second, and the seconds of game time in which they die away.
    float frequency = 11;
    float duration = 0.3f;

private:
    float Age() const { return static_cast<float>(Clock::PreciseTime() - _startTime); }
    float StrengthLeft() const;

    double _startTime = 0;
    float _strength = 0;
};

}  // namespace ringside
