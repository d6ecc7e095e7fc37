#pragma once

#include "engine/animation/AnimationClip.h"

namespace ringside {

/// The named states of an `Animator`. It starts in the first.
class AnimatorController : public Asset {
public:
    struct State {
        static void Describe(Class<State>& c);

        std::string name;
        Ref<AnimationClip> clip;
        float speed = 1;
        /// Of the full path, "Base." and the name.
        int hash = 0;
    };

    AnimatorController() = default;
    explicit AnimatorController(std::vector<State> states) : _states(std::move(states)) { HashStates(); }

    static void Describe(Class<AnimatorController>& c);
    static int StringToHash(std::string_view fullPath);

    void OnLoaded() override { HashStates(); }

    const std::vector<State>& GetStates() const { return _states; }
    /// By name or by full path; -1 for none.
    int FindState(std::string_view state) const;

protected:
    std::vector<State> _states;

private:
    void HashStates();
};

/// The states of another controller, with some of its clips replaced. A clip is always addressed by the name it has in
/// that other controller, and saved overrides of a clip that it does not have are refused. Like any asset this is
/// shared: `Instantiate` it to change one animator alone.
class AnimatorOverrideController : public AnimatorController {
public:
    static void Describe(Class<AnimatorOverrideController>& c);

    void OnLoaded() override;

    /// The clip that now stands for `original`; none for an unknown name.
    Ref<AnimationClip> GetClip(std::string_view original) const;
    /// No clip restores the original. An unknown name changes nothing.
    void SetClip(const std::string& original, const Ref<AnimationClip>& clip);

private:
    bool HasClip(std::string_view original) const;
    void Apply();

    Ref<AnimatorController> _controller;
    std::map<std::string, Ref<AnimationClip>> _overrides;
};

}  // namespace ringside
