#pragma once

#include "common/XAnimationAttackType.h"
#include "common/XBoneNogType.h"
#include "effects/XEffectComponent.h"

namespace ringside {

/// What a fighter's animation event carries to say which effect to spawn, where, and how it follows.
class XEffectConfigObject : public Asset {
public:
    static void Describe(Class<XEffectConfigObject>& c);

    /// From 0. Throws for a variant that is not there.
    const std::string& getRes(int index) const;

    /// Gives each of its paths the cap.
    void OnLoaded() override;

    /// The paths of the variants.
    std::vector<std::string> effectFiles = {""};
    XBoneNogType linkBone = XBoneNogType::Center;
    XEffectComponent::EffectFollowType follow = XEffectComponent::EffectFollowType::Both;
    XEffectComponent::InterruptType interrupt = XEffectComponent::InterruptType::Destory;
    bool freezeByAnimation = true;
    /// Turns the effect round when its attach point is mirrored.
    bool isIgnoreMorror = false;

    // For the scripts.
    bool isBoss = false;
    Vector3 scaleParam = {1, 1, 1};
    Vector3 offsetParam;

    /// Above 0, the most live instances of each path.
    int maxSameEffectCount = 0;

    // How the fighter chooses the variant.
    bool isDecideByStar = false;
    bool isDecideByEquipStar = false;
    XAnimationAttackType attackType = XAnimationAttackType::None;
};

}  // namespace ringside
