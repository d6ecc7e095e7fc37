/*
 * Moves a property through a chain of points, each reached over its own share of the time.
 * Through, Punch and Shake build the legs, and the constructor turns their weights into end
 * fractions of the whole. Prepare must then read the start and make offsets absolute before Show
 * can find the current leg and blend along it.
 */
#include "engine/tween/LegTween.h"

#include "engine/core/Random.h"

namespace ringside {
namespace {

// At least 2, because Punch and Shake divide by the count less 1. Half a second at a vibrato of 10
// gives 5 swings.
int CountSwings(float duration, int vibrato) {
    return std::clamp(TruncateToInt(static_cast<double>(duration) * vibrato), 2, 4096);
}

}  // namespace

Ref<LegTween> LegTween::Through(TweenProperty property, const std::vector<Vector3>& points,
                                const std::vector<float>& durations) {
    if (points.empty() || points.size() != durations.size()) {
        throw Error("{} points need as many durations, not {}, and at least one", points.size(), durations.size());
    }
    std::vector<Leg> legs;
    float duration = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        legs.push_back({points[i], AsSeconds(durations[i])});
        duration += legs.back().weight;
    }
    return New<LegTween>(std::move(property), std::move(legs), duration, false);
}

Ref<LegTween> LegTween::Punch(TweenProperty property, const Vector3& punch, float duration, int vibrato,
                              float elasticity) {
    const auto count = static_cast<float>(CountSwings(duration, vibrato));
    std::vector<Leg> legs;
    for (float i = 0; i < count; ++i) {
        // Even swings follow the punch, odd ones go against it, scaled by the elasticity. With 5
        // swings and 0.5 the factors are 1, -0.375, 0.5, -0.125 and 0, so the last leg ends at the
        // start.
        const float side = legs.size() % 2 == 0 ? 1 : -Clamp01(elasticity);
        legs.push_back({punch * side * (1 - i / (count - 1)), i + 1});
    }
    return New<LegTween>(std::move(property), std::move(legs), duration, true);
}

Ref<LegTween> LegTween::Shake(TweenProperty property, const Vector3& strength, float duration, int vibrato,
                              float randomness) {
    Random& random = Service<Random>();
    const auto count = static_cast<float>(CountSwings(duration, vibrato));
    const float spread = glm::pi<float>() * Clamp01(std::abs(randomness) / 180);
    float heading = random.Range(0, glm::two_pi<float>());

    std::vector<Leg> legs;
    for (float i = 0; i < count; ++i) {
        // Half a turn plus a random part: a randomness of 0 swings back and forth on one line, 90
        // strays by up to a quarter turn either way.
        heading += glm::pi<float>() + random.Range(-spread, spread);
        // Without this a shake along z alone would not show, nor would a turn about it.
        const float tilt = strength.z == 0 ? 0 : random.Range(0.4f, 1.2f) * (legs.size() % 2 == 0 ? 1.f : -1.f);
        const Vector3 direction(std::cos(tilt) * Vector2(std::cos(heading), std::sin(heading)), std::sin(tilt));
        legs.push_back({direction * strength * (1 - i / (count - 1)), count + i});
    }
    return New<LegTween>(std::move(property), std::move(legs), duration, true);
}

LegTween::LegTween(TweenProperty property, std::vector<Leg> legs, float duration, bool areOffsets)
    : PropertyTween(std::move(property), duration), _legs(std::move(legs)), _areOffsets(areOffsets) {
    float total = 0;
    for (const Leg& leg : _legs) _ends.push_back(total += leg.weight);
    // Weights 1, 2 and 5 give the ends 0.125, 0.375 and 1. If all weights are 0, every end is 1,
    // which avoids dividing by 0.
    for (float& end : _ends) end = total > 0 ? end / total : 1;
}

bool LegTween::Prepare() {
    if (!ReadStart()) return false;
    if (_areOffsets || IsRelative()) {
        // Each offset counts from the start, not from the point before: from 10, offsets 1 and 2
        // become 11 and 12.
        for (Leg& leg : _legs) leg.to += Vector3(_start);
    }
    return true;
}

bool LegTween::Show(Moment, Moment to, Motion) {
    // Takes the first end beyond the fraction, which passes over legs without length, so the
    // division below never meets a 0. At fraction 1 no end is left and the last point stands
    // exactly.
    const size_t index = std::ranges::upper_bound(_ends, to.fraction) - _ends.begin();
    Vector3 value = _legs.back().to;
    if (index < _legs.size()) {
        const float begin = index == 0 ? 0 : _ends[index - 1];
        const float progress = Evaluate(GetEase(), (to.fraction - begin) / (_ends[index] - begin));
        value = glm::mix(index == 0 ? Vector3(_start) : _legs[index - 1].to, _legs[index].to, progress);
    }
    if (GetLoopType() == LoopType::Incremental) {
        // Each loop starts where the one before ended, so loop 2 is shifted by twice the way from
        // start to last point.
        value += (_legs.back().to - Vector3(_start)) * static_cast<float>(to.loop);
    }
    return _property.set(ToComponents(value));
}

}  // namespace ringside
