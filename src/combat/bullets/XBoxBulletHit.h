#pragma once

#include "combat/boxes/XBoxRect.h"
#include "combat/config/XBoxConfigObject.h"
#include "engine/scene/Transform.h"

namespace ringside {

/// A bullet's boxes, on its fly effect.
class XBoxBulletHit : public Component {
public:
    static void Describe(Class<XBoxBulletHit>& c);

    /// Hundredths, for a bullet that flies to the right (1) or to the left (-1).
    XBoxRect GetHitBox(int flip) const;
    XBoxRect GetWarningBox(int flip) const { return WarningBoxConfig ? Place(*WarningBoxConfig, flip) : XBoxRect(); }

    Ref<XBoxConfigObject> HitBoxConfig;
    Ref<XBoxConfigObject> WarningBoxConfig;

private:
    XBoxRect Place(const XBoxConfigObject& box, int flip) const;
};

}  // namespace ringside
