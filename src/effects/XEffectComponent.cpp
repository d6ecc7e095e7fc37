/*
 * Runs the life of one effect, from placement to recycling. Awake gathers the particle systems,
 * animations, mirrored parts and sounds below the root; Initialize sets the pose, the owner and
 * the way the play ends. OnEnable starts the clock, Update raises events as time passes, and
 * LateUpdate follows the owner. Finish raises a last event and goes on to Recycle, which ends the
 * play and hands an effect with a path to XEffectManager. Handlers may end or restart the play, so
 * _playsEnded is compared around each event.
 */
#include "effects/XEffectComponent.h"

#include "common/GLog.h"
#include "effects/XEffectAxisMirror.h"
#include "effects/XEffectManager.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Instantiate.h"
#include "ui/audio/XAudioComponent.h"

namespace ringside {
namespace {

Quaternion RotationOf(const Ref<SceneObject>& prefab) {
    return prefab ? prefab->GetTransform().GetRotation() : Quaternion();
}

}  // namespace

void XEffectComponent::EffectAdjustor::Describe(Class<EffectAdjustor>& c) {
    c.Field("scale", &EffectAdjustor::scale).Field("offsetPos", &EffectAdjustor::offsetPos);
}

void XEffectComponent::Describe(Class<XEffectComponent>& c) {
    using Self = XEffectComponent;
    using Object = const Ref<SceneObject>&;
    c.Base<Component>()
        .Field("eventCallBack", &Self::eventCallBack, Access::WriteOnly)
        .Field("gid", &Self::gid, Access::ScriptOnly)
        .Field("playTime", &Self::playTime)
        .Field("triggerNextTime", &Self::triggerNextTime)
        .Field("isOneShot", &Self::isOneShot)
        .Field("keepLooping", &Self::keepLooping)
        .Field("forceUnfollow", &Self::forceUnfollow)
        .Field("onlyFollowPosition", &Self::onlyFollowPosition)
        .Field("ignoreFollowHeight", &Self::ignoreFollowHeight)
        .Field("followStayHeight", &Self::followStayHeight)
        .Field("audioClips", &Self::audioClips)
        .Field("owner", &Self::owner)
        .Field("resPath", &Self::resPath, Access::ScriptOnly)
        .Field("interruptType", &Self::interruptType)
        .Field("activedAnimatorState", &Self::activedAnimatorState)
        .Field("freezeByAnimation", &Self::freezeByAnimation)
        .Field("isSubEffect", &Self::isSubEffect)
        .Method("Initialize", Overload<Object, const Vector3&, const Quaternion&, Object, float>(&Self::Initialize))
        .Method("Initialize", Overload<Object, Object, float>(&Self::Initialize))
        .Method<&Self::ApplyAdjustor>("ApplyAdjustor")
        .Method<&Self::Pause>("Pause")
        .Method<&Self::PlayAudio>("PlayAudio")
        .Method<&Self::ApplyPosOffset>("ApplyPosOffset")
        .Method<&Self::ApplyScale>("ApplyScale")
        .Method<&Self::Stop>("Stop")
        .Method<&Self::Interrupt>("Interrupt")
        .Method<&Self::Mirror>("Mirror")
        .Method<&Self::SetPlaybackSpeed>("SetPlaybackSpeed")
        .PlainMethod<&Self::GetStartTime>("GetStartTime")
        .Holds(&Self::_emitters, &Self::_animators, &Self::_mirros, &Self::_audioSources);
}

void XEffectComponent::Initialize(const Ref<SceneObject>& newOwner, const Vector3& position, const Quaternion& rotation,
                                  const Ref<SceneObject>& effectPrefab, float time) {
    // With a template the whole pose is set anew.
    GetTransform().SetParent(nullptr, !effectPrefab);
    // Without a parent the local pose is the world pose. A position of (1, 0, 0) and a template at
    // (0, 2, 0) give (1, 2, 0).
    GetTransform().SetLocalPosition(position + (effectPrefab ? effectPrefab->GetTransform().GetPosition() : Vector3()));
    GetTransform().SetLocalRotation(rotation * RotationOf(effectPrefab));
    SetPlay(newOwner, effectPrefab, time);
}

void XEffectComponent::Initialize(const Ref<SceneObject>& parent, const Ref<SceneObject>& effectPrefab, float time) {
    const Ref<Transform> transform = GetTransform();
    const Transform& anchor = parent ? parent->GetTransform() : *transform;
    // Read before the parent changes, because the anchor may be the effect itself: when there is
    // no parent, or when the effect is passed as its own.
    const Vector3 position = anchor.GetPosition();
    const Quaternion turn = RotationOf(effectPrefab);
    const Quaternion rotation = (parent && onlyFollowPosition ? turn : anchor.GetRotation()) * turn;

    // An effect passed as its own parent can't go under itself, so it keeps the parent that it has
    // unless it is to be detached.
    if (parent && (forceUnfollow || onlyFollowPosition)) {
        transform->SetParent(nullptr);
    } else if (&anchor != transform.Get()) {
        transform->SetParent(parent->GetTransform());
    }
    transform->SetPosition(position);
    transform->SetRotation(rotation);
    SetPlay(parent, effectPrefab, time);
}

void XEffectComponent::SetPlay(const Ref<SceneObject>& newOwner, const Ref<SceneObject>& effectPrefab, float time) {
    // EndPlay gives back only the particles' values, so this is what clears the transform's scale
    // of an earlier ApplyScale. Without a template the scale stays.
    if (effectPrefab) GetTransform().SetLocalScale(effectPrefab->GetTransform().GetLocalScale());
    playTime = time;
    keepLooping = time < 0;
    isOneShot = time == 0;
    owner = newOwner;
}

void XEffectComponent::Stop() {
    Finish(EffectEventType::STOPED);
}

void XEffectComponent::Interrupt(int /*animatorState*/) {
    if (interruptType == InterruptType::Stop || interruptType == InterruptType::Destory) Stop();
}

void XEffectComponent::Pause(bool pause) {
    _isPaused = pause;
    for (const Emitter& emitter : _emitters) {
        if (pause) emitter.system->Pause();
        // Only paused systems are resumed, so that one which wasn't paused isn't started afresh.
        if (!pause && emitter.system->IsPaused()) emitter.system->Play();
    }
    for (const Ref<AnimationPlayer>& animator : _animators) animator->SetSpeed(pause ? 0 : 1);
}

void XEffectComponent::SetPlaybackSpeed(float speed) {
    for (const Emitter& emitter : _emitters) emitter.system->simulationSpeed = speed;
}

void XEffectComponent::ApplyScale(float scale) {
    GetTransform().SetLocalScale(GetTransform().GetLocalScale() * scale);
    // Also those that scale with their object: effects are made to look right so.
    for (const Emitter& emitter : _emitters) {
        // Calls compound: 2 and then 1.5 give 3 times the start size. EndPlay writes back what
        // Awake stored.
        emitter.system->startSize *= scale;
        emitter.system->startSpeed *= scale;
    }
}

void XEffectComponent::ApplyPosOffset(const Vector3& offset) {
    GetTransform().SetPosition(GetTransform().GetPosition() + offset);
}

void XEffectComponent::ApplyAdjustor(const EffectAdjustor& adjustor) {
    ApplyScale(adjustor.scale);
    ApplyPosOffset(adjustor.offsetPos);
}

void XEffectComponent::Mirror(bool apply) {
    for (const Ref<XEffectAxisMirror>& mirror : _mirros) {
        if (mirror) mirror->Apply(apply);
    }
}

void XEffectComponent::PlayAudio(std::string_view name) {
    for (const Ref<AudioSource>& source : _audioSources) {
        if (source && source->clip && source->clip->name == name) source->Play();
    }
}

void XEffectComponent::Awake() {
    SceneObject& root = GetSceneObject();
    for (const Ref<ParticleSystem>& system : root.GetComponentsInChildren<ParticleSystem>()) {
        _emitters.push_back({system, system->startSize, system->startSpeed});
    }
    _animators = root.GetComponentsInChildren<AnimationPlayer>();
    _mirros = root.GetComponentsInChildren<XEffectAxisMirror>();
    // Must come before the audio sources are gathered, so that those of the children made here are
    // among the ones that PlayAudio searches.
    AddAudioChildren();
    _audioSources = GetSceneObject().GetComponentsInChildren<AudioSource>(true);
}

void XEffectComponent::AddAudioChildren() {
    for (const EffectAudioClip& entry : std::vector(audioClips)) {
        if (!entry.audioClip) {
            GLog::Log("<color=orange>Effect lose audio prefab</color>");
            continue;
        }
        const Ref<SceneObject> child = Instantiate(entry.audioClip);
        child->GetTransform().SetParent(GetTransform());
        if (const auto audio = child->GetComponent<XAudioComponent>()) audio->autoDeactive = false;
    }
}

// EndPlay sets the start time to 0, so a positive one here means that the play was cut off. A
// looping effect or a sub-effect starts over instead of being recycled.
void XEffectComponent::OnEnable() {
    // It was switched off in the middle of a play, whose moment has passed.
    if (_startTime > 0 && !isSubEffect && !keepLooping) return Recycle();

    _startTime = Clock::Time();
    _reachTrigger = false;
    // An interrupt type has to be set after activation, as an earlier value is lost here.
    interruptType = InterruptType::None;
    activedAnimatorState = 0;
    freezeByAnimation = true;
}

void XEffectComponent::Update() {
    if (isOneShot) {
        // Without particle systems a one-shot ends at its first Update. It returns before
        // TRIGGER_NEXT could be raised.
        if (!HasLiveParticles()) Finish(EffectEventType::FINISHED);
        return;
    }

    const float elapsed = Clock::Time() - _startTime;
    if (!_reachTrigger && elapsed > triggerNextTime) {
        _reachTrigger = true;
        // When the handler has ended the play, the elapsed time no longer belongs to the present
        // one and must not finish it. With the default times of 3 and 5, a first Update at 6
        // raises TRIGGER_NEXT and then FINISHED.
        if (!Raise(EffectEventType::TRIGGER_NEXT)) return;
    }
    if (elapsed > playTime && !keepLooping) Finish(EffectEventType::FINISHED);
}

void XEffectComponent::LateUpdate() {
    if (!owner) return;
    if (onlyFollowPosition) {
        Vector3 position = owner->GetTransform().GetPosition();
        if (ignoreFollowHeight) position.y = followStayHeight;
        GetTransform().SetPosition(position);
    }
    if (!isOneShot && !owner->IsActiveInHierarchy()) Recycle();
}

void XEffectComponent::OnDestroy() {
    // Instance() makes a manager when there is none, so the test keeps an unregistered effect from
    // creating one just by being destroyed.
    if (gid > 0) XEffectManager::Instance().DestroyEffect(this, true);
}

bool XEffectComponent::HasLiveParticles() const {
    return std::ranges::any_of(_emitters, [](const Emitter& emitter) { return emitter.system->HasLife(); });
}

bool XEffectComponent::Raise(EffectEventType event) {
    // The count catches what IsAlive can't: a handler that recycles the effect and has it spawned
    // again leaves it alive, but in a new play.
    const unsigned before = _playsEnded;
    eventCallBack.Try(this, event);
    return IsAlive() && _playsEnded == before;
}

void XEffectComponent::Finish(EffectEventType event) {
    // A handler that stops its own effect hears of the end only once.
    if (!IsAlive() || std::exchange(_isFinishing, true)) return;
    // Raise still reads members after the handler has run, so a reference is held until that is
    // done.
    const Ref<XEffectComponent> self = this;
    if (Raise(event)) Recycle();
}

void XEffectComponent::Recycle() {
    // Comes before the object is switched off or parked: a start time left above 0 could make the
    // next OnEnable recycle it at once. DestroyEffect may call EndPlay again, so the count can
    // rise by more than one for a play.
    EndPlay();
    if (resPath.empty()) {
        GetSceneObject().SetActive(false);
    } else {
        XEffectManager::Instance().DestroyEffect(this);
    }
}

void XEffectComponent::EndPlay() {
    _startTime = 0;
    _isFinishing = false;
    ++_playsEnded;
    if (_isPaused) Pause(false);
    for (const auto& [system, startSize, startSpeed] : _emitters) {
        system->startSize = startSize;
        system->startSpeed = startSpeed;
    }
}

}  // namespace ringside
