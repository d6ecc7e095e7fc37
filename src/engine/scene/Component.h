#pragma once

#include <array>

#include "engine/core/Asset.h"
#include "engine/core/FrameStep.h"
#include "engine/core/Task.h"

namespace ringside {

class SceneObject;
class Transform;

/// A step of the frame that a component takes part in, by overriding the callback of that name.
using Phase = FrameStep;

/// Behaviour on a scene object.
///
/// `Awake` and then `OnEnable` come when the object is first active, with every saved field of its tree set. `Start`
/// comes before the first update of any kind. `OnDisable` and `OnDestroy` come only after `OnEnable` and `Awake`. Any
/// callback may destroy or switch anything, and an error in one is logged and harms no other.
///
/// A destroyed component still answers from its own fields; reaching through it to the scene throws.
class Component : public SceneMember {
public:
    static void Describe(Class<Component>& c);

    SceneObject& GetSceneObject() const;
    Transform& GetTransform() const;

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Between `OnEnable` and `OnDisable`.
    bool IsActiveAndEnabled() const { return _running; }

    /// Calls the described method or receiver `name` after that much game time, unless the component is gone by then.
    Task<> Invoke(std::string name, float seconds);

    /// The phases whose callback `T` overrides. It is enrolled in no other.
    template <class T>
    static constexpr unsigned TraitsOf() {
        return Bit(
                   Phase::Start, !requires { Inherited(&T::Start); }) |
               Bit(
                   Phase::FixedUpdate, !requires { Inherited(&T::FixedUpdate); }) |
               Bit(
                   Phase::Update, !requires { Inherited(&T::Update); }) |
               Bit(Phase::LateUpdate, !requires { Inherited(&T::LateUpdate); });
    }

    /// Called on each component of a template once all of the template's fields have been read. It throws to refuse
    /// the template, with a message that starts with the field at fault.
    virtual void CheckTemplate() {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    /// Leaves or rejoins a phase, for a component that knows only at run time whether it has work there.
    void SetPhaseUsed(Phase phase, bool used);

    void TearDown() override;

private:
    friend class Scene;
    friend class SceneObject;

    enum class Waking : uint8_t { NotYet, Underway, Done };

    struct Callback {
        void (Component::*call)() = nullptr;
        const char* name = nullptr;
    };

    static void Inherited(void (Component::*)());
    static constexpr unsigned Bit(Phase phase, bool set = true) { return set ? 1u << StepIndex(phase) : 0; }
    static_assert(stepsFitIn<unsigned>, "a frame step has no bit");

    /// What a component does in each phase. A new phase is a virtual above, a bit in `TraitsOf` and a case here.
    static constexpr Callback CallbackOf(Phase phase) {
        switch (phase) {
            case Phase::Start: return {&Component::Start, "Start"};
            case Phase::FixedUpdate: return {&Component::FixedUpdate, "FixedUpdate"};
            case Phase::Update: return {&Component::Update, "Update"};
            case Phase::LateUpdate: return {&Component::LateUpdate, "LateUpdate"};
            default: return {};
        }
    }

    /// Gives the callbacks that are owed since the component or its object was switched. Safe to repeat and to nest.
    void Refresh();
    void Enrol();
    void Run(Phase phase);
    void Call(void (Component::*callback)(), const char* name);

    Ref<SceneObject> _owner;
    /// The component's place in each phase's list; 0 when it is not there.
    std::array<uint64_t, frameStepCount> _tickets = {};
    /// The phases whose list it is in, so that switching a component visits only the lists that change.
    uint32_t _enrolled = 0;
    uint32_t _phases = 0;
    static_assert(stepsFitIn<decltype(_enrolled)>, "a frame step has no bit");
    static_assert(stepsFitIn<decltype(_phases)>, "a frame step has no bit");
    Waking _waking = Waking::NotYet;
    bool _enabled = true;
    bool _running = false;
};

}  // namespace ringside
