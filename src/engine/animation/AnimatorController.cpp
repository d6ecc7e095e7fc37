/*
 * Finds states by name and gives each the hash of its full path. An override controller keeps its
 * own copy of another controller's states, in the same order, and rebuilds it with the replaced
 * clips whenever an override changes. Animators read that copy through GetStates, as they would
 * any controller's.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/core/Digest.h"

namespace ringside {
namespace {

constexpr std::string_view layerPrefix = "Base.";

}  // namespace

void AnimatorController::State::Describe(Class<State>& c) {
    c.Field("name", &State::name).Field("clip", &State::clip).Field("speed", &State::speed);
}

void AnimatorController::Describe(Class<AnimatorController>& c) {
    c.Base<Asset>().Field("states", &AnimatorController::_states, Access::SavedReadOnly);
}

int AnimatorController::StringToHash(std::string_view fullPath) {
    // The checksum is unsigned, so those from 2^31 up come out as negative numbers.
    return static_cast<int>(Digest::Crc32(fullPath));
}

void AnimatorController::HashStates() {
    // The state "Idle" gets the hash of "Base.Idle", so hashing the bare name gives a different
    // number.
    for (State& state : _states) state.hash = StringToHash(fmt::format("{}{}", layerPrefix, state.name));
}

int AnimatorController::FindState(std::string_view state) const {
    // "Base.Run" and "Run" find the same state. One prefix is taken off, and the first of equal
    // names wins.
    if (state.starts_with(layerPrefix)) state.remove_prefix(layerPrefix.size());
    const auto found = std::ranges::find(_states, state, &State::name);
    return found == _states.end() ? -1 : static_cast<int>(found - _states.begin());
}

void AnimatorOverrideController::Describe(Class<AnimatorOverrideController>& c) {
    c.Base<AnimatorController>()
        .Field("controller", &AnimatorOverrideController::_controller, Access::SavedReadOnly)
        .Field("overrides", &AnimatorOverrideController::_overrides, Access::SavedOnly)
        .Method<&AnimatorOverrideController::GetClip>("GetClip")
        .Method<&AnimatorOverrideController::SetClip>("SetClip");
}

// The base's OnLoaded is not called: the hashes arrive with the states that Apply copies.
void AnimatorOverrideController::OnLoaded() {
    if (!_controller) throw Error("an override controller needs a controller");
    for (const auto& [original, clip] : _overrides) {
        if (!HasClip(original)) throw Error("overrides: the controller has no clip \"{}\"", original);
    }
    Apply();
}

bool AnimatorOverrideController::HasClip(std::string_view original) const {
    return std::ranges::any_of(_controller->GetStates(),
                               [&](const State& state) { return state.clip && state.clip->name == original; });
}

void AnimatorOverrideController::Apply() {
    // Starting from the originals each time is what lets a removed override bring its clip back.
    // It also keeps the lookup below on original names, not on those of replacements.
    _states = _controller->GetStates();
    for (State& state : _states) {
        const auto replaced = state.clip ? _overrides.find(state.clip->name) : _overrides.end();
        // An entry without a clip counts as no override.
        if (replaced != _overrides.end() && replaced->second) state.clip = replaced->second;
    }
}

Ref<AnimationClip> AnimatorOverrideController::GetClip(std::string_view original) const {
    const std::vector<State>& originals = _controller->GetStates();
    for (size_t i = 0; i < originals.size(); ++i) {
        // Both lists share their indices, since Apply copies without reordering. The first match
        // will do, because an override applies to every state with a clip of that name.
        if (originals[i].clip && originals[i].clip->name == original) return _states[i].clip;
    }
    return nullptr;
}

void AnimatorOverrideController::SetClip(const std::string& original, const Ref<AnimationClip>& clip) {
    // Returning here also keeps an unknown name out of `_overrides`, where the next line would
    // insert it.
    if (!_controller || !HasClip(original)) return;
    _overrides[original] = clip;
    Apply();
}

}  // namespace ringside
