#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace ringside {

/// The steps of one frame, in the order in which they run. The steps from `FixedUpdate` to `Contacts` repeat for each
/// physics step. A step that the engine does not take itself is taken by whatever enrolled in it: the components that
/// override its callback, the tweens set to it and the routines that wait for it.
enum class FrameStep : uint8_t {
    /// Input and UI events.
    Events,
    Start,
    FixedUpdate,
    FixedTweens,
    /// Trigger contacts.
    Contacts,
    Update,
    /// Routines that wait for the next frame, for a time or for a condition.
    Routines,
    Tweens,
    /// Animators and their clip events.
    Animators,
    Particles,
    /// `Start` for what the frame has made so far.
    LateStart,
    LateUpdate,
    LateTweens,
    CameraRig,
    /// UI layout and meshes.
    UiLayout,
    /// The cameras draw.
    Draw,
    /// Routines that wait until the cameras have drawn.
    EndOfFrame,
    Destruction,
    /// Counts the steps; no step of the frame.
    End,
};

inline constexpr size_t frameStepCount = static_cast<size_t>(FrameStep::End);

constexpr size_t StepIndex(FrameStep step) {
    return static_cast<size_t>(step);
}

/// Whether a set of steps fits in the bits of `Mask`, one bit for each step.
template <class Mask>
inline constexpr bool stepsFitIn = frameStepCount <= std::numeric_limits<Mask>::digits;

}  // namespace ringside
