#pragma once

namespace ringside {

/// The curves, in their order. The scripts' own enumeration of eases spells them from this same list, so that its
/// integers are the engine's.
// clang-format off
#define RINGSIDE_EASE_CURVES                                                                                            \
    Linear,                                                                                                             \
    InSine, OutSine, InOutSine,                                                                                         \
    InQuad, OutQuad, InOutQuad,                                                                                         \
    InCubic, OutCubic, InOutCubic,                                                                                      \
    InQuart, OutQuart, InOutQuart,                                                                                      \
    InQuint, OutQuint, InOutQuint,                                                                                      \
    InExpo, OutExpo, InOutExpo,                                                                                         \
    InCirc, OutCirc, InOutCirc,                                                                                         \
    InElastic, OutElastic, InOutElastic,                                                                                \
    InBack, OutBack, InOutBack,                                                                                         \
    InBounce, OutBounce, InOutBounce
// clang-format on

/// How a tween's progress follows its time.
enum class Ease {
    /// The tween's own default.
    Unset,
    RINGSIDE_EASE_CURVES,
    /// To the end, back, and to the end again: at a steady pace, or gathering speed in each stroke.
    Blink,
    InBlink,
};

/// The progress at the fraction `t` of the time: exactly 0 at 0 and 1 at 1. An ease without a curve is linear.
float Evaluate(Ease ease, float t);

}  // namespace ringside
