/*
 * Keeps a curve's keys in order of time and evaluates the cubic between the two keys around a
 * time. SetKeys is the one way in, for the constructor as for scripts, so Evaluate can search the
 * keys by halves without checking their order.
 */
#include "engine/animation/AnimationCurve.h"

#include "engine/core/InsertionSort.h"

namespace ringside {

void AnimationCurve::Key::Describe(Class<Key>& c) {
    c.Field("time", &Key::time)
        .Field("value", &Key::value)
        .Field("inTangent", &Key::inTangent)
        .Field("outTangent", &Key::outTangent);
}

void AnimationCurve::Describe(Class<AnimationCurve>& c) {
    c.Base<Asset>()
        .Constructor<>()
        .Constructor<std::vector<Key>>()
        .Property("keys", &AnimationCurve::GetKeys, &AnimationCurve::SetKeys)
        .PlainMethod<&AnimationCurve::Evaluate>("Evaluate");
}

void AnimationCurve::SetKeys(std::vector<Key> keys) {
    // Every time is checked before `_keys` is touched, so a refused set leaves the curve as it
    // was.
    for (const Key& key : keys) {
        if (!std::isfinite(key.time)) throw Error("the time of a curve's key must be finite");
    }
    InsertionSort(keys, &Key::time);
    _keys = std::move(keys);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    // The first key later than `time`. The key before it is at or before `time`, so the span is
    // above 0 even when keys share a time.
    const auto next = std::ranges::upper_bound(_keys, time, {}, &Key::time);
    if (next == _keys.begin()) return next->value;
    if (next == _keys.end()) return _keys.back().value;

    const Key& last = next[-1];
    const float span = next->time - last.time;
    // Turns a slope per unit of time into one per span. Without a tangent the slope is the rise
    // itself: from 2 to 6 with both left out, the slopes are 4, the higher terms cancel and the
    // middle gives 4.
    const auto slope = [&](std::optional<float> tangent) {
        return tangent ? *tangent * span : next->value - last.value;
    };
    return Hermite(last.value, slope(last.outTangent), next->value, slope(next->inTangent), (time - last.time) / span);
}

}  // namespace ringside
