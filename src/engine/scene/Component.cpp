/*
 * Turns the switching of components and their objects into callbacks and into places in the
 * scene's phase lists. `Refresh` compares the state a component should be in with the one it has,
 * `Enrol` brings its list places in line, and `Run` leads from a phase to its callback. These
 * callbacks go through `Call`, which logs what they throw.
 */
#include "engine/scene/Component.h"

#include <bit>

#include "engine/scene/Scene.h"

namespace ringside {

void Component::Describe(Class<Component>& c) {
    c.Base<SceneMember>()
        .Links(&Component::_owner)
        .Property("gameObject", &Component::GetSceneObject)
        .Property("transform", &Component::GetTransform)
        .Property("name", [](Component& self) { return self.GetSceneObject().name; })
        .Property("enabled", &Component::IsEnabled, &Component::SetEnabled)
        .Method("GetComponent",
                [](Component& self, const ClassInfo& info) { return self.GetSceneObject().GetComponent(info); });
}

SceneObject& Component::GetSceneObject() const {
    if (!_owner.Get()) throw Error("the {} has been destroyed", GetClass().GetName());
    return *_owner.Get();
}

Transform& Component::GetTransform() const {
    return GetSceneObject().GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (std::exchange(_enabled, enabled) != enabled) Ref(this)->Refresh();
}

Task<> Component::Invoke(std::string name, float seconds) {
    co_await Seconds(seconds);
    if (!CallByName(*this, name)) throw Error("{} has no method {} to invoke", GetClass().GetName(), name);
}

void Component::SetPhaseUsed(Phase phase, bool used) {
    _phases = (_phases & ~Bit(phase)) | Bit(phase, used);
    Enrol();
}

void Component::TearDown() {
    if (!_owner.Get()) return;
    Refresh();
    // A component destroyed during its own Awake gets this too, since it is already underway by
    // then. `_owner` is still set, so the callback can reach the object.
    if (_waking != Waking::NotYet) Call(&Component::OnDestroy, "OnDestroy");
    std::exchange(_owner, nullptr)->Forget(*this);
}

void Component::Refresh() {
    const auto canRun = [&] { return _owner && _owner->IsActiveInHierarchy() && !IsBeingDestroyed(); };

    if (_waking == Waking::NotYet && canRun()) {
        // Keeps a nested call from waking it twice, or from enabling it before Awake has returned.
        _waking = Waking::Underway;
        Call(&Component::Awake, "Awake");
        _waking = Waking::Done;
    }

    const bool wanted = _waking == Waking::Done && _enabled && canRun();
    // The new state is stored before the callback is given, so a nested call finds nothing to do
    // unless something was switched again.
    if (std::exchange(_running, wanted) == wanted) return;
    Enrol();
    if (wanted) {
        Call(&Component::OnEnable, "OnEnable");
    } else {
        Call(&Component::OnDisable, "OnDisable");
    }
}

void Component::Enrol() {
    // Until it has started, a component waits in that one list.
    const unsigned wanted = !_running ? 0 : _phases & Bit(Phase::Start) ? Bit(Phase::Start) : _phases;
    // Each round flips one bit that differs. Once Start is due no longer, a component with Start
    // and Update leaves the first list and joins the second.
    for (unsigned changed; (changed = wanted ^ _enrolled) != 0;) {
        const int phase = std::countr_zero(changed);
        _enrolled ^= 1u << phase;
        uint64_t& ticket = _tickets[phase];
        auto& list = Service<Scene>()._phases[phase];
        if (ticket) {
            list.RemoveTicket(std::exchange(ticket, 0));
        } else {
            ticket = list.Add(this);
        }
    }
}

void Component::Run(Phase phase) {
    // Start comes once.
    if (phase == Phase::Start) SetPhaseUsed(Phase::Start, false);
    if (const Callback callback = CallbackOf(phase); callback.call) Call(callback.call, callback.name);
}

void Component::Call(void (Component::*callback)(), const char* name) {
    try {
        (this->*callback)();
    } catch (const std::exception& error) {
        // The owner may be gone by now, as a callback can destroy its own component.
        Log::Error("{}.{}{}: {}", GetClass().GetName(), name, _owner ? " on " + _owner->name : "", error.what());
    }
}

}  // namespace ringside
