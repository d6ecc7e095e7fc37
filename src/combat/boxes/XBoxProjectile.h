#pragma once

#include "combat/boxes/XBoxRect.h"
#include "engine/scene/Transform.h"

namespace ringside {

/// What the box system needs of a bullet.
class XBoxProjectile : public Component {
public:
    static void Describe(Class<XBoxProjectile>& c) {
        c.Base<Component>().Field("gid", &XBoxProjectile::gid, Access::ScriptOnly);
    }

    /// Hundredths.
    virtual XBoxRect GetBulletHitBox() const = 0;
    virtual XBoxRect GetBulletWarningBox() const = 0;
    /// What other bullets know this one by.
    virtual Ref<Transform> GetFlyEffectTrans() const = 0;

    /// Told what its hit box has touched in a pass. True when that has ended it.
    virtual bool CallHitDetection(const std::vector<Ref<Transform>>& transList) = 0;
    /// Asked after every pass in which no hit ended it.
    virtual void HitRunOut() = 0;

    /// Given by the effect manager; 0 or less while the bullet is not in play.
    int gid = 0;
};

}  // namespace ringside
