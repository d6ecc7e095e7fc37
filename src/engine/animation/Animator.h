#pragma once

#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/HumanBone.h"

namespace ringside {

struct AnimatorStateInfo {
    static void Describe(Class<AnimatorStateInfo>& c);

    std::string name;
    /// 0 for no state.
    int fullPathHash = 0;
    /// In lengths of the clip. It keeps growing, through loops and past the end.
    float normalizedTime = 0;
    /// Of the clip, in seconds.
    float length = 0;
    bool loop = false;
};

/// Plays the states of a controller on the objects below it.
///
/// A change of state shows in the queries at once and in the pose at the next advance. During a cross-fade only the
/// state being entered raises events. When its object is switched off, the animator goes back to the first state.
class Animator : public AnimationPlayer {
public:
    static void Describe(Class<Animator>& c);

    const Ref<AnimatorController>& GetController() const { return _controller; }
    void SetController(const Ref<AnimatorController>& controller);

    bool HasState(std::string_view state) const { return _controller && _controller->FindState(state) >= 0; }
    /// Starts the state anew, also when it is playing. An unknown state throws and changes nothing.
    void Play(std::string_view state, float normalizedTime = 0) { CrossFade(state, 0, normalizedTime); }
    void CrossFade(std::string_view state, float seconds, float normalizedTime = 0);

    bool IsInTransition() const { return _fade.has_value(); }
    /// During a cross-fade, the state being left.
    AnimatorStateInfo GetCurrentStateInfo() const;
    /// The state being entered; none outside a cross-fade.
    AnimatorStateInfo GetNextStateInfo() const;

    /// None for a bone that the rig lacks.
    Ref<Transform> GetBoneTransform(HumanBone bone) const;

    /// Each clip of the controller animates objects that are there.
    void CheckTemplate() override;

protected:
    void OnDisable() override;
    bool Animate(float seconds) override;
    int GetStateHash() const override { return StateAt(_state).hash; }

private:
    struct Fade {
        int state;
        Playhead playhead;
        float duration;
        float elapsed = 0;
        /// It broke into another fade, and so starts from the pose of that moment.
        bool fromHeldPose = false;

        template <class Visit>
        void ForEachReference(const Visit& visit) const {
            playhead.ForEachReference(visit);
        }
    };

    /// A state without name or clip when there is none.
    const AnimatorController::State& StateAt(int index) const;
    AnimatorStateInfo InfoOf(int state, const Playhead& playhead) const;

    Ref<AnimatorController> _controller;
    std::map<HumanBone, Ref<Transform>> _humanBones;
    /// The state that `_playhead` is in.
    int _state = 0;
    std::optional<Fade> _fade;
};

}  // namespace ringside
