#pragma once

#include "combat/fighters/XBoxComponent.h"
#include "effects/XEffectConfigObject.h"
#include "ui/audio/XAudioComponent.h"

namespace ringside {

/// The component that a fighter's template carries. It adds the effects and sounds that clips raise, and the freeze
/// that the scripts start when a hit lands.
class XHumanComponent : public XBoxComponent {
public:
    static void Describe(Class<XHumanComponent>& c);

    /// Stops the animator for that many logic frames and one more; never shortens a freeze under way. With `shakePos`
    /// the body root and the main camera's field of view jitter.
    void Freeze(int frameCount, bool shakePos, bool specialCam, float shakeDelta, bool shakeY);
    /// The scripts call it in every frame.
    void FreezeUpdate(float deltaTime);
    void Unfreeze();
    /// Milliseconds.
    int GetFreezeDuration() const { return _freezeDuration; }
    /// Also the speed that a freeze ends with.
    void SetAnimatorSpeed(float speed);

    /// From this fighter's own pool. A `time` above 0 ends a looping sound.
    Ref<XAudioComponent> PlaySound(const Ref<SceneObject>& sound, const Vector3& pos, float time);
    /// Files the player under an animation state.
    void AddFrameSound(int status, const Ref<XAudioComponent>& player);

    /// Records the local position.
    void LateFrameUpdate(float deltaTime);

    // Clip events.
    /// Its float is the play time, its text "offset#length#breadth", and an integer of 1 spawns even while inactive.
    void OnAnimationEffect(AnimationEvent& e);
    void OnAnimationSound(const AnimationEvent& e);

    /// Between players, effects keep their own offset and scale.
    bool IsPvp = false;
    float soundVolumeAdjust = 1;
    XAudioComponent::AudioCategory audioCategory = XAudioComponent::AudioCategory::None;

protected:
    void Awake() override { InitBox(); }

    /// Ties the effect to the animation state that raised it.
    void AddFrameEffect(int status, const XEffectConfigObject& config, XEffectComponent& effect);
    /// Interrupts and forgets the effects of every state but `current`.
    void InterruptAllPreEffects(int previous, int current);

private:
    void MakeOffsetScale(XEffectComponent& effect, const AnimationEvent& e) const;
    void JitterBody();
    void PlaceBody(const Vector3& offset);
    void JitterCamera();
    Ref<XAudioComponent> TakeIdleSound(const SceneObject& sound, const Vector3& pos);
    Ref<XAudioComponent> MakeSound(SceneObject& sound, const Vector3& pos);

    int _freezeDuration = 0;
    /// Steps into the freeze.
    int _freezeFrame = 0;
    float _animatorSpeed = 1;

    bool _shakePosition = false;
    bool _isShakeY = false;
    /// The side of the next jitter; it carries over from one freeze to the next.
    bool _shakeOffset = false;
    float _shakeDelta = 0;
    /// Steps of camera jitter left, and the field of view from before it.
    int _shakeFrame = 0;
    float _originalCamera = 0;

    /// By animation state. Effects go by their ids, because a pooled one may be someone else's by now.
    std::map<int, std::vector<int>> _animatorFrameEffects;
    std::map<int, std::vector<Ref<XAudioComponent>>> _animatorFrameSounds;
    /// By the instance id of their template.
    std::map<int, std::vector<Ref<XAudioComponent>>> _soundCache;
};

}  // namespace ringside
