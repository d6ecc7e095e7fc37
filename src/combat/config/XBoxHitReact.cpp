/*
 * Describes to the engine how a hit plays out on the one who takes it and the one who deals it.
 * The entries cover blocking, then hits on the ground, in the air and on the dead, and last the
 * knock-back. A check point refers to one of these records through its `hitReact`, and creates a
 * default one on loading if it has none.
 */
#include "combat/config/XBoxHitReact.h"

namespace ringside {

// The record names no base, unlike the check point that refers to it, which is an `Asset`. Each
// string repeats its member's name letter for letter, `ariHitMinOffsetX` included. The string is
// separate from the member, so renaming a member in code does not change the name that the engine
// is given.
void XBoxHitReact::Describe(Class<XBoxHitReact>& c) {
    c.Constructor<>()
        .Field("hitPointRot", &XBoxHitReact::hitPointRot)
        .Field("hitPoint", &XBoxHitReact::hitPoint)
        .Field("cameraShake", &XBoxHitReact::cameraShake)
        .Field("hitAudio", &XBoxHitReact::hitAudio)
        .Field("canBlock", &XBoxHitReact::canBlock)
        .Field("canBlockDown", &XBoxHitReact::canBlockDown)
        .Field("blockFreeze", &XBoxHitReact::blockFreeze)
        .Field("blockFreezeSelf", &XBoxHitReact::blockFreezeSelf)
        .Field("blockReactAni", &XBoxHitReact::blockReactAni)
        .Field("blockReactSelfHit", &XBoxHitReact::blockReactSelfHit)
        .Field("blockEffects", &XBoxHitReact::blockEffects)
        .Field("moveScale", &XBoxHitReact::moveScale)
        .Field("ignoreInvulnerable", &XBoxHitReact::ignoreInvulnerable)
        .Field("ignoreBlock", &XBoxHitReact::ignoreBlock)
        .Field("breakSuperArmor", &XBoxHitReact::breakSuperArmor)
        .Field("breakStun", &XBoxHitReact::breakStun)
        .Field("canSendDamage", &XBoxHitReact::canSendDamage)
        .Field("hitReactAni", &XBoxHitReact::hitReactAni)
        .Field("groundFreeze", &XBoxHitReact::groundFreeze)
        .Field("groundFreezeSelf", &XBoxHitReact::groundFreezeSelf)
        .Field("groundHitMinHeight", &XBoxHitReact::groundHitMinHeight)
        .Field("groundHitOffsetX", &XBoxHitReact::groundHitOffsetX)
        .Field("airHitReactAni", &XBoxHitReact::airHitReactAni)
        .Field("airHitMinHeight", &XBoxHitReact::airHitMinHeight)
        .Field("ariHitMinOffsetX", &XBoxHitReact::ariHitMinOffsetX)
        .Field("airFreeze", &XBoxHitReact::airFreeze)
        .Field("airFreezeSelf", &XBoxHitReact::airFreezeSelf)
        .Field("deadHitReactAni", &XBoxHitReact::deadHitReactAni)
        .Field("hitEffects", &XBoxHitReact::hitEffects)
        .Field("shakeDelta", &XBoxHitReact::shakeDelta)
        .Field("flowHitReactAni", &XBoxHitReact::flowHitReactAni)
        .Field("knockSpeed", &XBoxHitReact::knockSpeed)
        .Field("knockDistance", &XBoxHitReact::knockDistance);
}

}  // namespace ringside
