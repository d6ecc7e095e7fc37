#pragma once

#include "combat/config/XBoxHitReact.h"
#include "combat/config/XBulletProperty.h"
#include "effects/XEffectConfigObject.h"
#include "engine/animation/AnimationEvent.h"
#include "engine/animation/HumanBone.h"

namespace ringside {

enum class XAttackCheckType { Normal, Bullet, Tornado, FlyProp, FlyTackle, Skill };

/// One attack of a clip: its box, and what the scripts need to know when it lands.
class XBoxAttackCheckPointObject : public Asset {
public:
    static void Describe(Class<XBoxAttackCheckPointObject>& c);

    /// The check point that `event` carries, if any. The shared asset itself is completed from the event: the name from
    /// its text up to "#", the hit's number and rate from its float, and the number of hits from its integer.
    static Ref<XBoxAttackCheckPointObject> FromEvent(const AnimationEvent& event);

    /// An authored check point always has its two records.
    void OnLoaded() override;

    std::string AssetGUID;
    std::string attackName;
    /// What the box follows when `isAttackBoxFollowBone` is set.
    HumanBone bone = HumanBone::Hips;
    /// The check point's pose under the body root.
    Vector3 position;
    Quaternion rotation = {0, 0, 0, 0};
    float range = 0;
    float attackRangeY = 0;

    /// The attack box, measured like an `XBoxConfigObject`.
    int attackBoxOffsetX = 0;
    int attackBoxOffsetY = 0;
    int attackBoxWidth = 50;
    int attackBoxHeight = 50;
    float attackBoxScale = 1;
    bool isAttackBoxFollowBone = false;

    /// Which hit of how many this is, from 1. Landing the last ends the attacker's warning.
    int dmgCurrent = 1;
    int dmgTotal = 1;
    /// Hundredths.
    int dmgRate = 100;

    bool blur = false;
    float blurDist = 0.1f;
    float blurStrength = 3.5f;
    int blurFrame = 3;

    Ref<XBoxHitReact> hitReact;
    XAttackCheckType checkType = XAttackCheckType::Normal;
    float tackleTime = 0;
    Ref<XBoxAttackSfxProperty> attackSfxProp;
    Ref<XEffectConfigObject> attackSfx;
};

}  // namespace ringside
