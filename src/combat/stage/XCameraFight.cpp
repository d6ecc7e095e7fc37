/*
 * Passes script calls on to a virtual camera, its confiner and its impulse source. SetFollow keeps
 * the fighter's box component, whose facing Update reads to nudge the x of the follow offset.
 * Timed moves write that same offset, and _newFollowOffset tells a running move whether another
 * has taken over. The camera body is looked up at each use, not stored.
 */
#include "combat/stage/XCameraFight.h"

namespace ringside {
namespace {

constexpr int framesBetweenLeans = 5;
/// The share of the way to one unit ahead of the fighter that each lean goes.
constexpr float leanRate = 0.1f;

}  // namespace

void XCameraFight::Describe(Class<XCameraFight>& c) {
    using Self = XCameraFight;
    // Without a body, bodyOffset reads (1, 1, 1) and GeTransposerFollowOffset reads zero; with
    // one, both read the same offset.
    c.Base<Component>()
        .Function("GetSingleton", &GetSingleton)
        .Field("virtualCamera", &Self::virtualCamera)
        .Field("confiner", &Self::confiner)
        .Field("myInpulse", &Self::myInpulse)
        .Field("_loopDamping", &Self::_loopDamping)
        .Field("_newFollowOffset", &Self::_newFollowOffset)
        .Field("_moveTo", &Self::_moveTo)
        .Property(
            "Follow", [](Self& self) { return self._follow; }, &Self::SetFollow, Access::ScriptOnly)
        .Property(
            "Bounds", [](Self& self) { return self._bounds; }, &Self::SetBounds, Access::ScriptOnly)
        .PlainProperty("Left", [](Self& self) { return self._bounds->GetBounds().Min().x; })
        .PlainProperty("Right", [](Self& self) { return self._bounds->GetBounds().Max().x; })
        .Property(
            "fieldOfView", [](Self& self) { return self.virtualCamera->fieldOfView; },
            [](Self& self, float degrees) { self.virtualCamera->fieldOfView = degrees; }, Access::ScriptOnly)
        .Property(
            "bodyOffset", [](Self& self) { return self.FollowOffsetOr({1, 1, 1}); }, &Self::ChangeCameraFollowOffset,
            Access::ScriptOnly)
        .Method("GeTransposerFollowOffset", [](Self& self) { return self.FollowOffsetOr({}); })
        .Method<&Self::ChangeCameraFollowOffset>("ChangeCameraFollowOffset")
        .Method("EnableVirtualCamera", [](Self& self, bool enabled) { self.virtualCamera->SetEnabled(enabled); })
        .Method("GetPosition", [](Self& self) { return self.confiner->GetTransform().GetPosition(); })
        .Method<&Self::PlayImpulse>("PlayImpulse")
        .Method("MoveTo", [](Self& self, Vector3 target, float time) { self.MoveToAsync(target, time); })
        .Method<&Self::MoveToAsync>("MoveToAsync")
        .Holds(&Self::_follow, &Self::_box, &Self::_bounds);
}

Ref<XCameraFight> XCameraFight::GetSingleton() {
    const Ref<XCameraFight>& instance = Service<Instance>();
    return instance ? instance : nullptr;
}

// Null stops the leaning, because Update needs both fields, but leaves the virtual camera with the
// transform it already follows.
void XCameraFight::SetFollow(const Ref<SceneObject>& follow) {
    _follow = follow;
    _box = follow ? follow->GetComponent<XBoxComponent>() : nullptr;
    if (follow && virtualCamera) virtualCamera->follow = follow->GetTransform();
}

void XCameraFight::SetBounds(const Ref<Collider>& bounds) {
    _bounds = bounds;
    if (bounds && confiner) confiner->boundingVolume = bounds;
}

void XCameraFight::ChangeCameraFollowOffset(const Vector3& offset) {
    if (const auto body = GetBody()) body->followOffset = offset;
}

void XCameraFight::PlayImpulse(float value) {
    if (myInpulse) myInpulse->GenerateImpulse(value);
}

// A time of 0 or less skips the loop, so the offset jumps to the target without waiting a frame.
Task<> XCameraFight::MoveToAsync(Vector3 target, float time) {
    if (!GetBody()) co_return;
    const Vector3 start = GetBody()->followOffset;
    _newFollowOffset = target;
    for (float elapsed = 0; elapsed < time;) {
        co_await NextFrame();
        // During the wait another move may have set a new target, or the body may have gone.
        // Either ends this move where it stands.
        if (_newFollowOffset != target || !GetBody()) co_return;
        elapsed += Clock::DeltaTime();
        // Works from the start and not from the present offset, so leans made in between do not
        // add up. With a time of 2, a head start of 0.1 and 0.5 seconds elapsed, the share is
        // 0.35.
        ChangeCameraFollowOffset(start + (target - start) * std::min(1.f, elapsed / time + _loopDamping));
    }
    ChangeCameraFollowOffset(target);
}

void XCameraFight::Awake() {
    Service<Instance>() = {this};
}

void XCameraFight::Start() {
    if (confiner) _bounds = confiner->boundingVolume;
    // Replaces whatever the field held. Without a source, PlayImpulse does nothing.
    myInpulse = virtualCamera ? virtualCamera->GetSceneObject().GetComponent<ImpulseSource>() : nullptr;
}

void XCameraFight::Update() {
    if (Clock::FrameCount() % framesBetweenLeans != 0 || !_follow || !_box) return;
    if (const auto body = GetBody()) {
        // Each lean covers a tenth of what is left, so the offset eases in: with a facing of 1, x
        // goes from 0 to 0.1, then to 0.19.
        body->followOffset.x += (static_cast<float>(_box->GetFacing()) - body->followOffset.x) * leanRate;
    }
}

Ref<CameraBody> XCameraFight::GetBody() const {
    return virtualCamera ? virtualCamera->GetSceneObject().GetComponent<CameraBody>() : nullptr;
}

Vector3 XCameraFight::FollowOffsetOr(const Vector3& absent) const {
    const auto body = GetBody();
    return body ? body->followOffset : absent;
}

}  // namespace ringside
