/*
 * Registers the flight settings of bullets with the class system and copies them through that same
 * registration, so one list of fields serves both the scripts and `Copy`.
 */
#include "combat/config/XBulletProperty.h"

namespace ringside {

void XBulletProperty::Describe(Class<XBulletProperty>& c) {
    c.Constructor<>()
        .Method<&XBulletProperty::Copy>("Copy")
        .Field("gravity", &XBulletProperty::gravity)
        .Field("time", &XBulletProperty::time)
        .Field("speed", &XBulletProperty::speed)
        .Field("traceSpeed", &XBulletProperty::traceSpeed)
        .Field("follow", &XBulletProperty::follow)
        .Field("minHeight", &XBulletProperty::minHeight)
        .Field("bulletType", &XBulletProperty::bulletType)
        .Field("attackInterval", &XBulletProperty::attackInterval)
        .Field("bulletLevel", &XBulletProperty::bulletLevel)
        .Field("pveSpeedScale", &XBulletProperty::pveSpeedScale)
        .Field("fireVector3", &XBulletProperty::fireVector3);
}

// A field missing from the list above is not copied. Between two XBoxAttackSfxProperty objects
// `speed` is taken over, while a `damageTotal` of 5 in the receiving one stays 5.
void XBulletProperty::Copy(const XBulletProperty& prop) {
    // What this class describes, also between subclasses, whose own fields stay as they are.
    ClassOf<XBulletProperty>().CopySavedFields(const_cast<XBulletProperty*>(&prop), this);
}

void XBoxAttackSfxProperty::Describe(Class<XBoxAttackSfxProperty>& c) {
    // The flight fields come in through `Base`, so only the added ones are listed.
    c.Base<XBulletProperty>()
        .Constructor<>()
        .Field("damageTotal", &XBoxAttackSfxProperty::damageTotal)
        .Field("damageInterval", &XBoxAttackSfxProperty::damageInterval)
        .Field("through", &XBoxAttackSfxProperty::through);
}

}  // namespace ringside
