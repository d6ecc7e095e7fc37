/*
 * Describes the plain box and the grab box to the engine, with every field marked `SavedOnly`.
 */
#include "combat/config/XBoxConfigObject.h"

namespace ringside {

void XBoxConfigObject::Describe(Class<XBoxConfigObject>& c) {
    c.Base<Asset>()
        .Field("OffsetX", &XBoxConfigObject::OffsetX, Access::SavedOnly)
        .Field("OffsetY", &XBoxConfigObject::OffsetY, Access::SavedOnly)
        .Field("Width", &XBoxConfigObject::Width, Access::SavedOnly)
        .Field("Height", &XBoxConfigObject::Height, Access::SavedOnly);
}

// The four box fields come from the base description, so only the grab's own field is added.
void XBoxHugConfigObject::Describe(Class<XBoxHugConfigObject>& c) {
    c.Base<XBoxConfigObject>().Field("HugType", &XBoxHugConfigObject::HugType, Access::SavedOnly);
}

}  // namespace ringside
