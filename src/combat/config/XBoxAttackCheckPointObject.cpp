/*
 * Describes an attack check point to the engine and completes it from the animation event that
 * carries it. Loading fills in missing records, and `FromEvent` then overwrites the name and the
 * hit numbers on the asset itself. Clips that share one asset therefore share these values, which
 * hold only until the next event with that asset.
 */
#include "combat/config/XBoxAttackCheckPointObject.h"

namespace ringside {

void XBoxAttackCheckPointObject::Describe(Class<XBoxAttackCheckPointObject>& c) {
    c.Base<Asset>()
        .Constructor<>()
        .Field("AssetGUID", &XBoxAttackCheckPointObject::AssetGUID)
        .Field("attackName", &XBoxAttackCheckPointObject::attackName)
        .Field("bone", &XBoxAttackCheckPointObject::bone)
        .Field("position", &XBoxAttackCheckPointObject::position)
        .Field("rotation", &XBoxAttackCheckPointObject::rotation)
        .Field("range", &XBoxAttackCheckPointObject::range)
        .Field("attackRangeY", &XBoxAttackCheckPointObject::attackRangeY)
        .Field("attackBoxOffsetX", &XBoxAttackCheckPointObject::attackBoxOffsetX)
        .Field("attackBoxOffsetY", &XBoxAttackCheckPointObject::attackBoxOffsetY)
        .Field("attackBoxWidth", &XBoxAttackCheckPointObject::attackBoxWidth)
        .Field("attackBoxHeight", &XBoxAttackCheckPointObject::attackBoxHeight)
        .Field("attackBoxScale", &XBoxAttackCheckPointObject::attackBoxScale)
        .Field("isAttackBoxFollowBone", &XBoxAttackCheckPointObject::isAttackBoxFollowBone)
        .Field("dmgCurrent", &XBoxAttackCheckPointObject::dmgCurrent)
        .Field("dmgTotal", &XBoxAttackCheckPointObject::dmgTotal)
        .Field("dmgRate", &XBoxAttackCheckPointObject::dmgRate)
        .Field("blur", &XBoxAttackCheckPointObject::blur)
        .Field("blurDist", &XBoxAttackCheckPointObject::blurDist)
        .Field("blurStrength", &XBoxAttackCheckPointObject::blurStrength)
        .Field("blurFrame", &XBoxAttackCheckPointObject::blurFrame)
        .Field("hitReact", &XBoxAttackCheckPointObject::hitReact)
        .Field("checkType", &XBoxAttackCheckPointObject::checkType)
        .Field("tackleTime", &XBoxAttackCheckPointObject::tackleTime)
        .Field("attackSfxProp", &XBoxAttackCheckPointObject::attackSfxProp)
        .Field("attackSfx", &XBoxAttackCheckPointObject::attackSfx);
}

Ref<XBoxAttackCheckPointObject> XBoxAttackCheckPointObject::FromEvent(const AnimationEvent& event) {
    auto point = Cast<XBoxAttackCheckPointObject>(event.objectParameter);
    // Covers both an event without an object and one whose object is of another type.
    if (!point) return nullptr;
    // Without a "#", `find` gives `npos` and the whole text becomes the name.
    point->attackName = event.stringParameter.substr(0, event.stringParameter.find('#'));
    point->dmgCurrent = FloorToInt(event.floatParameter);
    point->dmgTotal = event.intParameter;
    // The float packs two values. With 2.35 and an integer of 3, this is hit 2 of 3, and the
    // fraction of about 0.35 becomes a rate of 35.
    const float fraction = event.floatParameter - static_cast<float>(point->dmgCurrent);
    // Rounded, because 2.35 less 2 comes out just under 0.35 in a float and cutting it off would
    // give 34. A single hit has rate 0 whatever its fraction.
    point->dmgRate = point->dmgTotal > 1 ? RoundToInt(fraction * 100) : 0;
    return point;
}

// Authored records are kept and only null ones are replaced. `attackSfx` is not filled in, so it
// can still be null.
void XBoxAttackCheckPointObject::OnLoaded() {
    if (!hitReact) hitReact = New<XBoxHitReact>();
    if (!attackSfxProp) attackSfxProp = New<XBoxAttackSfxProperty>();
}

}  // namespace ringside
