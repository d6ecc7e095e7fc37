#pragma once

#include "engine/tween/ValueTween.h"

namespace ringside {

/// Takes a vector through a row of points, easing each leg by itself.
class LegTween : public PropertyTween {
public:
    /// Throws unless there is one duration for each point.
    static Ref<LegTween> Through(TweenProperty property, const std::vector<Vector3>& points,
                                 const std::vector<float>& durations);

    /// Out to `punch` and back, swinging `vibrato` times a second and ever less. `elasticity`, from 0 to 1, is how far
    /// it swings to the other side.
    static Ref<LegTween> Punch(TweenProperty property, const Vector3& punch, float duration, int vibrato,
                               float elasticity);

    /// `vibrato` jolts a second that fade out. Each goes opposite to the last, give or take `randomness` degrees, and
    /// at most `strength` along each axis.
    static Ref<LegTween> Shake(TweenProperty property, const Vector3& strength, float duration, int vibrato,
                               float randomness);

    struct Leg {
        Vector3 to;
        float weight = 0;
    };

    /// The legs share the duration by their weights. There is at least one.
    LegTween(TweenProperty property, std::vector<Leg> legs, float duration, bool areOffsets);

private:
    bool Prepare() override;
    bool Show(Moment from, Moment to, Motion motion) override;

    std::vector<Leg> _legs;
    /// The fraction of the duration at which each leg ends.
    std::vector<float> _ends;
    bool _areOffsets;
};

}  // namespace ringside
