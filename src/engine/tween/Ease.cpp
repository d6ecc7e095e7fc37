#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace ringside {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

/// A ball that drops from 0 to 1 and bounces three times, each a quarter as high as the last.
float Drop(float t) {
    float x = t * 2.75f;
    if (x < 1) return x * x;
    x -= 1;
    float half = 0.5f;
    for (; x > 2 * half && half > 0.125f; half /= 2) x -= 2 * half;
    return 1 - half * half + (x - half) * (x - half);
}

/// The "In" form of each family, in the order of the enumeration. The other two forms are its mirror images.
constexpr float (*families[])(float) = {
    [](float t) { return 1 - std::cos(t * pi / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return std::exp2(10 * (t - 1)); },
    [](float t) { return 1 - std::sqrt(1 - t * t); },
    [](float t) { return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * pi / 0.3f); },
    [](float t) { return t * t * (2.70158f * t - 1.70158f); },
    [](float t) { return 1 - Drop(1 - t); },
};

float Blink(float t, bool gathersSpeed) {
    float stroke = 0;
    float along = std::modf(3 * t, &stroke);
    if (gathersSpeed) along *= along;
    return stroke == 1 ? 1 - along : along;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    if (ease == Ease::Blink || ease == Ease::InBlink) return Blink(t, ease == Ease::InBlink);
    if (ease < Ease::InSine || ease > Ease::InOutBounce) return t;

    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    const auto in = families[index / 3];
    switch (index % 3) {
        case 0: return in(t);
        case 1: return 1 - in(1 - t);
        default: return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
    }
}

}  // namespace ringside
