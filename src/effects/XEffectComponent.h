#pragma once

#include "engine/scene/SceneObject.h"

namespace ringside {

class AnimationPlayer;
class AudioSource;
class ParticleSystem;
class XEffectAxisMirror;

/// The root of an effect. Activation starts a play, which it times in game time; when that ends the effect goes back to
/// the manager, or is only switched off if it did not come from there. Events are raised before that.
class XEffectComponent : public Component {
public:
    enum class EffectEventType { FINISHED, STOPED, TRIGGER_NEXT };
    enum class EffectFollowType { None, Both, Position, PositionButY, RotButY, Flip };
    enum class InterruptType { None, Stop, Destory };
    using EffectEventHandler = Delegate<void(Ref<XEffectComponent>, EffectEventType)>;

    struct EffectAdjustor {
        static void Describe(Class<EffectAdjustor>& c);

        float scale = 1;
        Vector3 offsetPos;
    };

    struct EffectAudioClip {
        static void Describe(Class<EffectAudioClip>& c) { c.Field("audioClip", &EffectAudioClip::audioClip); }

        /// A template with an `XAudioComponent`.
        Ref<SceneObject> audioClip;
    };

    static constexpr float LOOP_TIME = -1;

    static void Describe(Class<XEffectComponent>& c);

    // A `time` below 0 loops, 0 plays until the particles have died, and any other is the length of the play.
    /// Places it in the world, offset and turned by the template's own pose.
    void Initialize(const Ref<SceneObject>& newOwner, const Vector3& position, const Quaternion& rotation,
                    const Ref<SceneObject>& effectPrefab, float time);
    /// Places it at `parent`, and under it unless it is not to follow or follows only the position.
    void Initialize(const Ref<SceneObject>& parent, const Ref<SceneObject>& effectPrefab, float time);

    void Stop();
    /// Stops it unless `interruptType` is `None`.
    void Interrupt(int animatorState);
    /// Holds the particles and animations. The play's time runs on.
    void Pause(bool pause);
    /// Of the particles only.
    void SetPlaybackSpeed(float speed);

    /// Multiplies the scale and the particles' sizes and speeds, for this play.
    void ApplyScale(float scale);
    void ApplyPosOffset(const Vector3& offset);
    void ApplyAdjustor(const EffectAdjustor& adjustor);
    void Mirror(bool apply);
    /// Plays those of its sounds whose clip has that name.
    void PlayAudio(std::string_view name);

    /// 0 while it is not playing.
    float GetStartTime() const { return _startTime; }

    EffectEventHandler eventCallBack;
    /// From 1 up while it is registered with the manager, else 0.
    int gid = 0;
    float playTime = 5;
    float triggerNextTime = 3;
    bool isOneShot = false;
    bool keepLooping = false;
    bool forceUnfollow = false;
    bool onlyFollowPosition = false;
    /// With `onlyFollowPosition`, it stays at `followStayHeight`.
    bool ignoreFollowHeight = false;
    float followStayHeight = 0;
    std::vector<EffectAudioClip> audioClips;
    /// What it follows. Unless it is one-shot, it ends without an event when this is switched off.
    Ref<SceneObject> owner;
    std::string resPath;

    // For fighters and bullets. Each play resets the first three.
    InterruptType interruptType = InterruptType::None;
    int activedAnimatorState = 0;
    bool freezeByAnimation = true;
    bool isSubEffect = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    friend class XEffectManager;

    /// A particle system, and what `ApplyScale` changes of it.
    struct Emitter {
        Ref<ParticleSystem> system;
        Vector2 startSize, startSpeed;

        template <class Visit>
        void ForEachReference(const Visit& visit) const {
            if (system) visit(system.Get());
        }
    };

    void AddAudioChildren();
    void SetPlay(const Ref<SceneObject>& newOwner, const Ref<SceneObject>& effectPrefab, float time);
    bool HasLiveParticles() const;
    /// False when the handler has ended this play.
    bool Raise(EffectEventType event);
    void Finish(EffectEventType event);
    void Recycle();
    /// Undoes what a play may have changed.
    void EndPlay();

    float _startTime = 0;
    /// Tells a play from the one that a handler may have started in its place.
    unsigned _playsEnded = 0;
    bool _reachTrigger = false;
    bool _isFinishing = false;
    bool _isPaused = false;
    std::vector<Emitter> _emitters;
    std::vector<Ref<AnimationPlayer>> _animators;
    std::vector<Ref<XEffectAxisMirror>> _mirros;
    std::vector<Ref<AudioSource>> _audioSources;
};

class XEffect : public XEffectComponent {
public:
    static void Describe(Class<XEffect>& c) { c.Base<XEffectComponent>(); }
};

}  // namespace ringside
