/*
 * Mirrors one part of an effect and puts it back. Awake records the pose that the part has at that
 * moment, and Apply works from that record. World angles are set on every flipping call; the local
 * position and angles follow only on the first, until Apply(false) restores the recorded pose. The
 * scale-only mode returns before all of this.
 */
#include "effects/XEffectAxisMirror.h"

#include "engine/scene/Transform.h"

namespace ringside {
namespace {

float NegatedIf(bool condition, float value) {
    return condition ? -value : value;
}

}  // namespace

void XEffectAxisMirror::Describe(Class<XEffectAxisMirror>& c) {
    c.Base<Component>()
        .Field("IsRotateX", &XEffectAxisMirror::IsRotateX)
        .Field("IsRotateY", &XEffectAxisMirror::IsRotateY)
        .Field("IsMirrorPositionX", &XEffectAxisMirror::IsMirrorPositionX)
        .Field("IsMirrorRotationX", &XEffectAxisMirror::IsMirrorRotationX)
        .Field("IsMirrorRotationY", &XEffectAxisMirror::IsMirrorRotationY)
        .Field("IsMirrorRotationZ", &XEffectAxisMirror::IsMirrorRotationZ)
        .Field("IsJustMirrorScaleX", &XEffectAxisMirror::IsJustMirrorScaleX);
}

void XEffectAxisMirror::Awake() {
    const Transform& part = GetTransform();
    _initLocalRot = part.GetLocalRotation();
    _initLocalPos = part.GetLocalPosition();
    _localScale = part.GetLocalScale();
    _rotTransX = part.GetEulerAngles().x;
}

void XEffectAxisMirror::Apply(bool flip) {
    Transform& part = GetTransform();
    if (!flip) {
        _hasFlip = false;
        part.SetLocalRotation(_initLocalRot);
        part.SetLocalPosition(_initLocalPos);
        part.SetLocalScale(_localScale);
        return;
    }
    if (IsJustMirrorScaleX) return part.SetLocalScale({-1, 1, 1});

    const Vector3 world = part.GetEulerAngles();
    // Taken on the first flip only: a world y of 90 gives -90, and a second call writes -90 again
    // where negating the current angle would give 90.
    if (!_hasFlip) _rotTransY = -world.y;
    part.SetEulerAngles({NegatedIf(IsRotateX, _rotTransX), IsRotateY ? _rotTransY : world.y, world.z});
    // The local angles below are read back from the part, so mirroring them again would undo the
    // mirroring.
    if (std::exchange(_hasFlip, true)) return;

    part.SetLocalPosition({NegatedIf(IsMirrorPositionX, _initLocalPos.x), _initLocalPos.y, _initLocalPos.z});
    const Vector3 local = part.GetLocalEulerAngles();
    part.SetLocalEulerAngles({NegatedIf(IsMirrorRotationX, local.x), NegatedIf(IsMirrorRotationY, local.y),
                              NegatedIf(IsMirrorRotationZ, local.z)});
}

}  // namespace ringside
