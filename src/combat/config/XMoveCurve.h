#pragma once

#include "engine/animation/AnimationCurve.h"

namespace ringside {

/// A movement that a clip hands to the scripts, which evaluate it themselves.
class XMoveCurve : public Asset {
public:
    static void Describe(Class<XMoveCurve>& c) {
        c.Base<Asset>().Constructor<>().Field("endTime", &XMoveCurve::endTime).Field("curve", &XMoveCurve::curve);
    }

    float endTime = 0;
    Ref<AnimationCurve> curve = New<AnimationCurve>();
};

}  // namespace ringside
