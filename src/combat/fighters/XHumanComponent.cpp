/*
 * Freezes a fighter's animator for a number of milliseconds, shaking its body and the camera if
 * asked, and plays its sounds from a pool kept per template. Freeze only sets the state up;
 * FreezeUpdate counts it down, moves the shakes on and calls Unfreeze at the end, so a freeze
 * lasts until someone drives FreezeUpdate or calls Unfreeze. Sounds come from an idle player where
 * there is one and from a new instance otherwise, and a clip can also have them filed under its
 * animation state.
 */
#include "combat/fighters/XHumanComponent.h"

#include "common/GLog.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Instantiate.h"

namespace ringside {
namespace {

/// World units.
constexpr float leastShake = 0.03f;
// Counting down from 4, the offsets are -0.05, +0.05, -0.05 and 0, so the last step puts the field
// of view back.
constexpr int cameraJitterSteps = 4;
/// Degrees.
constexpr float cameraJitter = 0.05f;

}  // namespace

void XHumanComponent::Describe(Class<XHumanComponent>& c) {
    using Self = XHumanComponent;
    c.Base<XBoxComponent>()
        .Field("IsPvp", &Self::IsPvp)
        .Field("soundVolumeAdjust", &Self::soundVolumeAdjust)
        .Field("audioCategory", &Self::audioCategory)
        .Method<&Self::Freeze>("Freeze", 0.f, false)
        .Method<&Self::FreezeUpdate>("FreezeUpdate")
        .Method<&Self::Unfreeze>("Unfreeze")
        .PlainMethod<&Self::GetFreezeDuration>("GetFreezeDuration")
        .Method<&Self::SetAnimatorSpeed>("SetAnimatorSpeed")
        .Method<&Self::PlaySound>("PlaySound")
        .Method<&Self::AddFrameSound>("AddFrameSound")
        .Method<&Self::LateFrameUpdate>("LateFrameUpdate")
        .Receiver("OnAnimationEffect", &Self::OnAnimationEffect)
        .Receiver("OnAnimationSound", &Self::OnAnimationSound)
        .Holds(&Self::_animatorFrameSounds, &Self::_soundCache);
}

void XHumanComponent::Freeze(int frameCount, bool shakePos, bool /*specialCam*/, float shakeDelta, bool shakeY) {
    // Without an animator the call changes nothing: no time is set and no shake begins.
    if (!GetAnimator()) return;
    GetAnimator()->SetSpeed(0);
    // Five frames give (5 + 1) * 33 = 198 ms. The product is made in 64 bits and then saturated,
    // so a huge count cannot wrap round to a short or negative time.
    _freezeDuration = std::max(Saturate((frameCount + int64_t{1}) * FRAME_DELTA_TIME), _freezeDuration);
    _freezeFrame = 0;
    // A jitter that is cut short would leave the body off its place for good.
    if (_shakePosition && !shakePos) PlaceBody({});
    _shakePosition = shakePos;
    _isShakeY = shakeY;
    if (!shakePos) return;

    // A smaller or zero delta is raised to 0.03, so a requested shake moves the body by at least
    // that much.
    _shakeDelta = std::max(leastShake, shakeDelta);
    if (const Ref<Camera> camera = Camera::Main()) {
        // Taken only when no jitter is running. A second hit in mid-jitter would otherwise store a
        // shifted field of view as the original, and the camera would end up off by that shift.
        if (_shakeFrame == 0) _originalCamera = camera->fieldOfView;
        _shakeFrame = cameraJitterSteps;
    }
}

void XHumanComponent::FreezeUpdate(float deltaTime) {
    if (_freezeDuration > 0) {
        ++_freezeFrame;
        // A step without time, as in a paused game, leaves the body where it is, though the frame
        // is still counted.
        if (deltaTime > 0 && _shakePosition) JitterBody();
        // Whole milliseconds are taken off: a step of 0.0167 s removes 16, so 198 ms last 13 such
        // steps.
        _freezeDuration = Saturate(int64_t{_freezeDuration} - TruncateToInt(deltaTime * 1000));
        if (_freezeDuration <= 0) Unfreeze();
    }
    // Outside the test above, so that a camera jitter begun by a short freeze still runs to its
    // last step after the freeze has ended.
    JitterCamera();
}

void XHumanComponent::Unfreeze() {
    if (!GetAnimator()) return;
    GetAnimator()->SetSpeed(_animatorSpeed);
    _freezeDuration = _freezeFrame = 0;
    // The last jitter may have left the body to one side, and nothing moves it back once the
    // freeze is over.
    if (_shakePosition) PlaceBody({});
}

void XHumanComponent::SetAnimatorSpeed(float speed) {
    if (!GetAnimator()) return;
    _animatorSpeed = speed;
    GetAnimator()->SetSpeed(speed);
}

void XHumanComponent::LateFrameUpdate(float /*deltaTime*/) {
    _lastPosition = GetTransform().GetLocalPosition();
}

void XHumanComponent::JitterBody() {
    // Odd steps put the body back and even ones push it out, changing sides each time. With a
    // delta of 0.03 and _shakeOffset false, steps 1 to 4 give 0, -0.03, 0 and +0.03.
    if (_freezeFrame % 2 != 0) return PlaceBody({});
    const float offset = std::exchange(_shakeOffset, !_shakeOffset) ? _shakeDelta : -_shakeDelta;
    PlaceBody({offset, _isShakeY ? offset : 0, 0});
}

// The offset replaces the local position instead of adding to it, so repeated jitters cannot
// drift. This relies on the body root resting at its parent's origin.
void XHumanComponent::PlaceBody(const Vector3& offset) {
    if (Transform* root = GetBodyRoot()) root->SetLocalPosition(offset);
}

void XHumanComponent::JitterCamera() {
    const Ref<Camera> camera = _shakeFrame > 0 ? Camera::Main() : nullptr;
    if (!camera) return;
    --_shakeFrame;
    const float offset = _shakeFrame == 0 ? 0 : _shakeFrame % 2 == 0 ? cameraJitter : -cameraJitter;
    camera->fieldOfView = _originalCamera + offset;
    // The rig sets the main camera's lens anew before each frame is drawn.
    if (const Ref<VirtualCamera> rig = VirtualCamera::GetLive()) rig->fieldOfViewOffset = offset;
}

void XHumanComponent::OnAnimationSound(const AnimationEvent& e) {
    if (!e.objectParameter) {
        return GLog::Log("<color=red>[OnAnimationSound] {0} Missing sound object! ani:[{1}]</color>",
                         GetSceneObject().name, e.clipName);
    }
    // The player may be null here, if the parameter is no scene object or its template has no
    // audio component; AddFrameSound files nothing then.
    const Ref<XAudioComponent> player = PlaySound(Cast<SceneObject>(e.objectParameter), {}, e.floatParameter);
    if (e.intParameter == 1) AddFrameSound(e.stateHash, player);
}

void XHumanComponent::AddFrameSound(int status, const Ref<XAudioComponent>& player) {
    // Pooled players come round again and again, and the list is not to grow with them.
    std::vector<Ref<XAudioComponent>>& players = _animatorFrameSounds[status];
    // Dropping the same player before it is added again keeps it at most once under a state; null
    // entries go in the same pass.
    std::erase_if(players, [&](const Ref<XAudioComponent>& filed) { return !filed || filed == player; });
    if (player) players.push_back(player);
}

Ref<XAudioComponent> XHumanComponent::PlaySound(const Ref<SceneObject>& sound, const Vector3& pos, float time) {
    if (!sound) return nullptr;
    Ref<XAudioComponent> player = TakeIdleSound(*sound, pos);
    if (!player) player = MakeSound(*sound, pos);
    if (!player) return nullptr;
    // Being inactive is what marks a player as free for TakeIdleSound, so it has to be
    // deactivated, not destroyed, to be used again.
    player->autoDeactive = true;
    player->volumeAdjust = soundVolumeAdjust;
    if (time > 0) player->playSecond = time;
    return player;
}

Ref<XAudioComponent> XHumanComponent::TakeIdleSound(const SceneObject& sound, const Vector3& pos) {
    const std::vector<Ref<XAudioComponent>>& pool = _soundCache[sound.GetInstanceId()];
    // An inactive object alone is not enough: its source must exist and have stopped as well. Null
    // entries in the pool are passed over.
    const auto idle = std::ranges::find_if(pool, [](const Ref<XAudioComponent>& player) {
        return player && !player->GetSceneObject().IsActiveSelf() && player->audioSource &&
               !player->audioSource->IsPlaying();
    });
    if (idle == pool.end()) return nullptr;
    Ref<XAudioComponent> player = *idle;
    player->GetTransform().SetPosition(pos);
    player->GetSceneObject().SetActive(true);
    return player;
}

Ref<XAudioComponent> XHumanComponent::MakeSound(SceneObject& sound, const Vector3& pos) {
    Transform& fighter = GetTransform();
    const Ref<SceneObject> object = Instantiate(sound, pos, {});
    object->GetTransform().SetParent(fighter);
    Ref<XAudioComponent> player = object->GetComponent<XAudioComponent>();
    if (!player) return nullptr;
    player->SetCategory(audioCategory);
    player->autoDestroy = false;
    _soundCache[sound.GetInstanceId()].push_back(player);
    return player;
}

}  // namespace ringside
