/*
 * Runs one advance of a player: the subclass moves the playhead and mixes the pose, the pose is
 * written to the objects, and then the passed events are sent. Receivers may call back into the
 * player, so `_isUnderway` and `_isRaising` decide whether events go on. Enabled players stand in
 * a shared list, which AdvanceAll walks once a frame.
 */
#include "engine/animation/AnimationPlayer.h"

#include "engine/scene/SceneObject.h"

namespace ringside {

void AnimationPlayer::Describe(Class<AnimationPlayer>& c) {
    c.Base<Component>()
        .Property("speed", &AnimationPlayer::GetSpeed, &AnimationPlayer::SetSpeed)
        .Method<&AnimationPlayer::Advance>("Advance")
        .Holds(&AnimationPlayer::_playhead, &AnimationPlayer::_pose);
}

void AnimationPlayer::AdvanceAll() {
    const float seconds = Clock::DeltaTime();
    Service<Enabled>().ForEach([&](const Ref<AnimationPlayer>& player) { Guarded([&] { player->Advance(seconds); }); });
}

void AnimationPlayer::Advance(float seconds) {
    // Receivers may let go of the player, yet its members are still used after the events, so this
    // reference holds it until the end.
    const Ref<AnimationPlayer> kept = this;
    const bool wentForwards = Animate(seconds * _speed);
    // Inside an event only the pose follows; the events that were passed come with the next advance.
    _isUnderway = wentForwards && !_isRaising;
    _pose.Apply();
    // An advance made by a receiver ends here. It has cleared `_isUnderway`, so the outer loop
    // stops after the current event.
    if (std::exchange(_isRaising, true)) return;
    Guarded([&] { RaiseEvents(); });
    _isRaising = false;
}

void AnimationPlayer::RaiseEvents() {
    // Asked again after each event, since its receiver may have destroyed the player or placed the
    // playhead anew.
    while (IsAlive() && _isUnderway) {
        // The playhead steps past the event before it is sent, so a receiver that advances the
        // player does not get it twice.
        const Ref<AnimationEvent> authored = _playhead.TakeEvent();
        if (!authored) return;

        // Receivers get a record of their own, to keep or to change.
        const Ref<AnimationEvent> event = New<AnimationEvent>();
        event->time = authored->time;
        event->functionName = authored->functionName;
        event->stringParameter = authored->stringParameter;
        event->floatParameter = authored->floatParameter;
        event->intParameter = authored->intParameter;
        event->objectParameter = authored->objectParameter;
        event->stateHash = GetStateHash();
        event->clipName = _playhead.GetClip()->name;
        Ref(GetSceneObject())->SendMessage(authored->functionName, event);
    }
}

void AnimationPlayer::OnEnable() {
    _ticket = Service<Enabled>().Add(this);
}

void AnimationPlayer::OnDisable() {
    Service<Enabled>().RemoveTicket(_ticket);
}

}  // namespace ringside
