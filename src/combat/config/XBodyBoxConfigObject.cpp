/*
 * Describes the body box and its damage boxes to the engine by field name, so a field added to
 * either struct needs an entry here as well.
 */
#include "combat/config/XBodyBoxConfigObject.h"

namespace ringside {

// These fields take the default access, unlike those of the asset that holds the boxes.
void XBodyBoxConfigObject::XBodyReceiveDamageBox::Describe(Class<XBodyReceiveDamageBox>& c) {
    c.Field("BoxOffsetX", &XBodyReceiveDamageBox::BoxOffsetX)
        .Field("BoxOffsetY", &XBodyReceiveDamageBox::BoxOffsetY)
        .Field("BoxWidth", &XBodyReceiveDamageBox::BoxWidth)
        .Field("BoxHeight", &XBodyReceiveDamageBox::BoxHeight);
}

// `SavedOnly` on each field goes with the rule that scripts can pass the asset along but not look
// inside.
void XBodyBoxConfigObject::Describe(Class<XBodyBoxConfigObject>& c) {
    c.Base<Asset>()
        .Field("BodyBoxOffsetX", &XBodyBoxConfigObject::BodyBoxOffsetX, Access::SavedOnly)
        .Field("BodyBoxOffsetY", &XBodyBoxConfigObject::BodyBoxOffsetY, Access::SavedOnly)
        .Field("BodyBoxWidth", &XBodyBoxConfigObject::BodyBoxWidth, Access::SavedOnly)
        .Field("BodyBoxHeight", &XBodyBoxConfigObject::BodyBoxHeight, Access::SavedOnly)
        .Field("ReceiveDamageBoxes", &XBodyBoxConfigObject::ReceiveDamageBoxes, Access::SavedOnly);
}

}  // namespace ringside
