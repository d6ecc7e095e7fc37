#pragma once

#include "engine/animation/Pose.h"
#include "engine/core/SafeList.h"

namespace ringside {

/// What `Animator` and `ClipPlayer` share: a playhead that the frame advances, and the raising of its events.
///
/// An event calls the components of this object by name, once each time it is passed, after the pose has been written.
class AnimationPlayer : public Component {
public:
    static void Describe(Class<AnimationPlayer>& c);

    /// The frame's step: advances every enabled player by the frame's game time.
    static void AdvanceAll();

    float GetSpeed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    /// Moves on by that much time at the player's speed, whether or not the player is enabled.
    void Advance(float seconds);

protected:
    AnimationPlayer() = default;

    /// Moves `_playhead` and mixes `_pose`. True when it has moved forwards.
    virtual bool Animate(float seconds) = 0;
    /// For the events to carry.
    virtual int GetStateHash() const { return 0; }

    void OnEnable() override;
    void OnDisable() override;

    Playhead _playhead;
    Pose _pose;
    /// Cleared when the playhead is placed anew: even an event right under it waits until it moves forwards.
    bool _isUnderway = false;

private:
    struct Enabled : SafeList<Ref<AnimationPlayer>> {};

    void RaiseEvents();

    float _speed = 1;
    Enabled::Ticket _ticket = 0;
    bool _isRaising = false;
};

}  // namespace ringside
