/*
 * Turns a fraction of time into progress by calling a function from a table indexed by the ease.
 * The families define only their "In" curve; templates derive the other two forms from it.
 * Evaluate settles both ends itself, so a curve need not be exact there.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <iterator>
#include <numbers>

namespace ringside {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

/// A ball that drops from 0 to 1 and bounces three times, each a quarter as high as the last.
float Drop(float t) {
    // The first fall takes 1 unit of x and the bounces 1, 0.5 and 0.25, together 2.75. Each bounce
    // peaks half * half below 1. At t = 0.6, x ends as 0.65 in the first bounce, giving 1 - 0.25 +
    // 0.0225 = 0.7725.
    float x = t * 2.75f;
    if (x < 1) return x * x;
    x -= 1;
    float half = 0.5f;
    for (; x > 2 * half && half > 0.125f; half /= 2) x -= 2 * half;
    return 1 - half * half + (x - half) * (x - half);
}

float Sine(float t) {
    return 1 - std::cos(t * pi / 2);
}
float Quad(float t) {
    return t * t;
}
float Cubic(float t) {
    return t * t * t;
}
float Quart(float t) {
    return t * t * t * t;
}
float Quint(float t) {
    return t * t * t * t * t;
}
float Expo(float t) {
    return std::exp2(10 * (t - 1));
}
float Circ(float t) {
    return 1 - std::sqrt(1 - t * t);
}
float Elastic(float t) {
    return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * pi / 0.3f);
}
// Dips below 0 before it rises: about -0.088 at t = 0.5.
float Back(float t) {
    return t * t * (2.70158f * t - 1.70158f);
}
float Bounce(float t) {
    return 1 - Drop(1 - t);
}

// Each family is named by its "In" form. The other two forms are its mirror images.
template <float (*In)(float)>
float Out(float t) {
    return 1 - In(1 - t);
}
template <float (*In)(float)>
float InOut(float t) {
    return t < 0.5f ? In(2 * t) / 2 : 1 - In(2 - 2 * t) / 2;
}

float Straight(float t) {
    return t;
}

template <bool gathersSpeed>
float Blink(float t) {
    float stroke = 0;
    // At t = 0.4, 3 * t is 1.2: stroke 1, the way back, with 0.2 of it done, so the steady form
    // gives 0.8.
    float along = std::modf(3 * t, &stroke);
    if (gathersSpeed) along *= along;
    return stroke == 1 ? 1 - along : along;
}

#define RINGSIDE_EASE_FAMILY(In) In, Out<In>, InOut<In>
/// By the enumeration.
constexpr float (*curves[])(float) = {
    Straight,
    Straight,
    RINGSIDE_EASE_FAMILY(Sine),
    RINGSIDE_EASE_FAMILY(Quad),
    RINGSIDE_EASE_FAMILY(Cubic),
    RINGSIDE_EASE_FAMILY(Quart),
    RINGSIDE_EASE_FAMILY(Quint),
    RINGSIDE_EASE_FAMILY(Expo),
    RINGSIDE_EASE_FAMILY(Circ),
    RINGSIDE_EASE_FAMILY(Elastic),
    RINGSIDE_EASE_FAMILY(Back),
    RINGSIDE_EASE_FAMILY(Bounce),
    Blink<false>,
    Blink<true>,
};
#undef RINGSIDE_EASE_FAMILY
// Catches a missing or surplus curve, but not two in the wrong order.
static_assert(std::size(curves) == static_cast<size_t>(Ease::InBlink) + 1);

}  // namespace

float Evaluate(Ease ease, float t) {
    // Written as a negation so that NaN gives 0 too.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    const auto index = static_cast<size_t>(ease);
    return index < std::size(curves) ? curves[index](t) : t;
}

}  // namespace ringside
