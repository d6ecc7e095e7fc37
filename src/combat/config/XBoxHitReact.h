/*
 * Groups the settings for one attack's outcome: how it is blocked, what it overrides, and which
 * reaction, freeze, height and offset go with a target on the ground or in the air. The type has
 * no logic of its own. An attack's check data refers to it, and a landing fills in the contact
 * point just before the attack callback runs, so the callback reads fresh values.
 */
#pragma once

#include "effects/XEffectConfigObject.h"
#include "engine/scene/SceneObject.h"

namespace ringside {

/// The reaction to a landed attack; freezes are in logic frames. The attacker writes `hitPoint` and `hitPointRot` as it
/// lands, and all the rest is for the scripts.
class XBoxHitReact : public Object {
public:
    // Values are numbered by position: FlyHit is 5, and an entry inserted above it would make it 6
    // and shift the meaning of any stored number.
    enum class HitReactAniType {
        None,
        FastHit,
        SoftHit,
        SuperHit,
        BeatOffHit,
        FlyHit,
        HitFlow,
        BlockReact,
        CrouchLightHit,
        CrouchHeavyHit,
        CrouchFlyHit,
        AirHit,
        AirSoftHit,
        AirHitFlow,
        AirDropHit,
        AirFlyHit,
        FaceDownHit,
        DeadHit,
        FlyHitDead,
        CrouchFlyHitDead,
        WallHitFlow01,
        WallHitFlow02,
        AirDropFastHit,
        StandHit,
        FaceUpHit,
    };
    enum class HitReactCamShakeType { None, Soft, Medium, Heavy, HitFocus };

    static void Describe(Class<XBoxHitReact>& c);

    // Not a rotation until a landing writes it, since even the identity has a w of 1.
    Quaternion hitPointRot = {0, 0, 0, 0};
    // The middle of the last contact box, with z 0; the next landing that uses this object
    // overwrites it.
    Vector3 hitPoint;
    HitReactCamShakeType cameraShake = HitReactCamShakeType::None;
    Ref<SceneObject> hitAudio;

    bool canBlock = true;
    bool canBlockDown = true;
    int blockFreeze = 2;
    int blockFreezeSelf = 1;
    HitReactAniType blockReactAni = HitReactAniType::BlockReact;
    HitReactAniType blockReactSelfHit = HitReactAniType::None;
    std::vector<Ref<XEffectConfigObject>> blockEffects;

    float moveScale = 1;
    bool ignoreInvulnerable = false;
    bool ignoreBlock = false;
    bool breakSuperArmor = false;
    bool breakStun = true;
    bool canSendDamage = true;

    HitReactAniType hitReactAni = HitReactAniType::FastHit;
    int groundFreeze = 2;
    int groundFreezeSelf = 1;
    float groundHitMinHeight = 0;
    float groundHitOffsetX = 0;

    HitReactAniType airHitReactAni = HitReactAniType::AirHit;
    float airHitMinHeight = 1;
    float ariHitMinOffsetX = 0;
    int airFreeze = 2;
    int airFreezeSelf = 1;

    HitReactAniType deadHitReactAni = HitReactAniType::None;
    std::vector<Ref<XEffectConfigObject>> hitEffects;
    float shakeDelta = 0;
    HitReactAniType flowHitReactAni = HitReactAniType::HitFlow;
    float knockSpeed = 0;
    float knockDistance = 0;
};

}  // namespace ringside
