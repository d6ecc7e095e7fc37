/*
 * Turns a bullet's configured boxes into rectangles in hundredths at its transform's position, and
 * logs an error when the hit box has no config.
 */
#include "combat/bullets/XBoxBulletHit.h"

#include "common/GLog.h"

namespace ringside {

void XBoxBulletHit::Describe(Class<XBoxBulletHit>& c) {
    c.Base<Component>()
        .Field("HitBoxConfig", &XBoxBulletHit::HitBoxConfig, Access::SavedOnly)
        .Field("WarningBoxConfig", &XBoxBulletHit::WarningBoxConfig, Access::SavedOnly);
}

XBoxRect XBoxBulletHit::GetHitBox(int flip) const {
    if (HitBoxConfig) return Place(*HitBoxConfig, flip);
    GLog::LogError("ERROR XBoxBulletHit  HitBoxConfig == null!");
    return {};
}

XBoxRect XBoxBulletHit::Place(const XBoxConfigObject& box, int flip) const {
    const Vector3 at = GetTransform().GetPosition();
    // Only the position is converted; offsets and sizes go in as they stand in the config, so they
    // have to be in hundredths already.
    return XBoxRect::Place(ToHundredths(at.x), ToHundredths(at.y), flip, box.OffsetX, box.OffsetY, box.Width,
                           box.Height);
}

}  // namespace ringside
