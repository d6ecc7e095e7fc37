#pragma once

#include "engine/core/Asset.h"

namespace ringside {

/// A number that changes over time: cubic between its keys, and level before the first and after the last.
class AnimationCurve : public Asset {
public:
    struct Key {
        static void Describe(Class<Key>& c);

        float time = 0;
        float value = 0;
        /// Slopes, in value per unit of time. One that is left out points straight at the neighbouring key.
        std::optional<float> inTangent;
        std::optional<float> outTangent;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys) { SetKeys(std::move(keys)); }

    static void Describe(Class<AnimationCurve>& c);

    const std::vector<Key>& GetKeys() const { return _keys; }
    /// They may come in any order. Throws for a time that is not finite.
    void SetKeys(std::vector<Key> keys);

    /// 0 for a curve without keys.
    float Evaluate(float time) const;

private:
    std::vector<Key> _keys;
};

/// The cubic from `from` to `to` at `t` in [0, 1]. The slopes are per whole span.
template <class T>
T Hermite(const T& from, const T& fromSlope, const T& to, const T& toSlope, float t) {
    const T rise = to - from;
    return from +
           t * (fromSlope + t * (3.f * rise - 2.f * fromSlope - toSlope + t * (fromSlope + toSlope - 2.f * rise)));
}

}  // namespace ringside
