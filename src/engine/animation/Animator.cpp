/*
 * Plays the states of a controller, with at most one cross-fade between two of them. `_state` and
 * `_playhead` belong to the state being entered from the moment of the change, while `_fade`
 * carries a copy of the one being left. Each Animate moves both playheads and mixes the older
 * state first and the newer over it. States are looked up by index at each use, so a clip replaced
 * in the controller is picked up at the next advance.
 */
#include "engine/animation/Animator.h"

#include "engine/scene/SceneObject.h"

namespace ringside {

void AnimatorStateInfo::Describe(Class<AnimatorStateInfo>& c) {
    c.Field("name", &AnimatorStateInfo::name)
        .Field("fullPathHash", &AnimatorStateInfo::fullPathHash)
        .Field("normalizedTime", &AnimatorStateInfo::normalizedTime)
        .Field("length", &AnimatorStateInfo::length)
        .Field("loop", &AnimatorStateInfo::loop);
}

void Animator::Describe(Class<Animator>& c) {
    c.Base<AnimationPlayer>()
        .Property("controller", &Animator::GetController, &Animator::SetController)
        .Field("humanBones", &Animator::_humanBones, Access::SavedOnly)
        .Function("StringToHash", &AnimatorController::StringToHash)
        .Method<&Animator::HasState>("HasState")
        .Method<&Animator::Play>("Play", 0.f)
        .Method<&Animator::CrossFade>("CrossFade", 0.f)
        .PlainMethod<&Animator::IsInTransition>("IsInTransition")
        .Method<&Animator::GetCurrentStateInfo>("GetCurrentStateInfo")
        .Method<&Animator::GetNextStateInfo>("GetNextStateInfo")
        .Method<&Animator::GetBoneTransform>("GetBoneTransform")
        .Holds(&Animator::_controller, &Animator::_fade);
}

// Also serves as the reset to the first state, when OnDisable passes the controller that is
// already set.
void Animator::SetController(const Ref<AnimatorController>& controller) {
    _controller = controller;
    _fade.reset();
    _state = 0;
    // The clip follows with the first advance, so that a template's animator refers to none.
    _playhead = {};
    _isUnderway = false;
}

void Animator::CrossFade(std::string_view state, float seconds, float normalizedTime) {
    // The lookup comes before any change, so that an unknown state leaves the playing one alone.
    const int index = _controller ? _controller->FindState(state) : -1;
    if (index < 0) throw Error("the animator of {} has no state \"{}\"", GetSceneObject().name, state);

    // Zero, a negative number and NaN all cut straight to the state, and end a running fade.
    if (seconds > 0) {
        _pose.Hold();
        // This must precede the change of `_state` and `_playhead`, which it copies.
        // IsInTransition is asked before `_fade` is assigned, so it tells whether an earlier fade
        // was still running.
        _fade = Fade{.state = _state, .playhead = _playhead, .duration = seconds, .fromHeldPose = IsInTransition()};
    } else {
        _fade.reset();
    }
    _state = index;
    _playhead = Playhead(StateAt(index).clip, normalizedTime);
    _isUnderway = false;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
    return _fade ? InfoOf(_fade->state, _fade->playhead) : InfoOf(_state, _playhead);
}

AnimatorStateInfo Animator::GetNextStateInfo() const {
    return _fade ? InfoOf(_state, _playhead) : AnimatorStateInfo();
}

Ref<Transform> Animator::GetBoneTransform(HumanBone bone) const {
    const auto found = _humanBones.find(bone);
    // A bone that is listed without an object counts as lacking.
    return found != _humanBones.end() && found->second ? found->second : nullptr;
}

void Animator::CheckTemplate() {
    if (!_controller) return;
    for (const AnimatorController::State& state : _controller->GetStates()) {
        const auto absent = state.clip ? state.clip->FindAbsentPath(GetTransform()) : std::nullopt;
        if (absent) {
            throw Error("controller: the state \"{}\" plays \"{}\", which animates \"{}\", but there is no such object",
                        state.name, state.clip->name, *absent);
        }
    }
}

void Animator::OnDisable() {
    AnimationPlayer::OnDisable();
    // Disabling just the component keeps state and fade. They are reset when the object itself or
    // one above it is inactive.
    if (!GetSceneObject().IsActiveInHierarchy()) SetController(_controller);
}

bool Animator::Animate(float seconds) {
    Transform& root = GetTransform();
    // `seconds` already includes the player's speed. At player speed 2 and state speed 0.5, a
    // frame of 0.02 s plays 0.02 s of the clip.
    const float played = seconds * StateAt(_state).speed;
    // An override controller may have replaced the clip.
    _playhead.SetClip(StateAt(_state).clip);
    _playhead.Advance(played);

    // The fade ignores the speed of the states, and the absolute value lets it finish in reverse
    // play too.
    if (_fade) _fade->elapsed += std::abs(seconds);
    // Ending the fade here keeps the weight below 1: 0.15 s into a fade of 0.3 s it is 0.5. The
    // negated comparison also ends a fade whose elapsed time is NaN.
    if (_fade && !(_fade->elapsed + timeTolerance < _fade->duration)) _fade.reset();

    _pose.Begin();
    if (_fade) {
        _fade->playhead.SetClip(StateAt(_fade->state).clip);
        // The state being left moves on even when the held pose stands in for it, so that its
        // progress in GetCurrentStateInfo keeps growing.
        _fade->playhead.Advance(seconds * StateAt(_fade->state).speed);
        if (_fade->fromHeldPose) {
            _pose.BeginFromHeld();
        } else {
            _pose.Mix(root, _fade->playhead, 1);
        }
    }
    _pose.Mix(root, _playhead, _fade ? _fade->elapsed / _fade->duration : 1);
    // The sign includes the state's speed, so a state that plays backwards raises no events.
    return played > 0;
}

const AnimatorController::State& Animator::StateAt(int index) const {
    static const AnimatorController::State none;
    // Index 0 is out of range for a controller without states. `none` is static because callers
    // keep the reference; it has speed 1 and no clip.
    return _controller && index < std::ssize(_controller->GetStates()) ? _controller->GetStates()[index] : none;
}

AnimatorStateInfo Animator::InfoOf(int state, const Playhead& playhead) const {
    // The names bind by position, so they must follow the order of the fields in State.
    const auto& [name, clip, speed, hash] = StateAt(state);
    return {name, hash, static_cast<float>(playhead.GetProgress()), clip ? clip->length : 0, clip && clip->loop};
}

}  // namespace ringside
