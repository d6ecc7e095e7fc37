#pragma once

#include "engine/scene/Component.h"

namespace ringside {

/// A part of an effect that flips when the owner faces the other way.
class XEffectAxisMirror : public Component {
public:
    static void Describe(Class<XEffectAxisMirror>& c);

    /// False restores the pose that the part was made with.
    void Apply(bool flip);

    // Which world angles are negated,
    bool IsRotateX = true;
    bool IsRotateY = false;
    // and which local values.
    bool IsMirrorPositionX = false;
    bool IsMirrorRotationX = false;
    bool IsMirrorRotationY = false;
    bool IsMirrorRotationZ = false;
    /// Sets the scale to (-1, 1, 1) in place of all the above.
    bool IsJustMirrorScaleX = false;

private:
    void Awake() override;

    Quaternion _initLocalRot;
    Vector3 _initLocalPos;
    Vector3 _localScale = {1, 1, 1};
    float _rotTransX = 0;
    float _rotTransY = 0;
    bool _hasFlip = false;
};

}  // namespace ringside
