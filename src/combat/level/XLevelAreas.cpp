/*
 * Registers the base class and the authored fields of four kinds of level area under fixed names,
 * with no behaviour of its own.
 */
#include "combat/level/XLevelAreas.h"

namespace ringside {

void XBoxExtraTransfer::Describe(Class<XBoxExtraTransfer>& c) {
    c.Base<XBoxExtraArea>().Field("transfers", &XBoxExtraTransfer::transfers);
}

void XLevelEvent::Describe(Class<XLevelEvent>& c) {
    c.Base<XBoxExtraArea>().Field("active", &XLevelEvent::active);
}

void XLevelGenerator::Describe(Class<XLevelGenerator>& c) {
    c.Base<XBoxExtraArea>()
        .Field("active", &XLevelGenerator::active)
        .Field("groups", &XLevelGenerator::groups)
        .Field("gid", &XLevelGenerator::gid);
}

// Unlike the transfer area above, this one also registers chunks, effects and a flag beside its
// points.
void XLevelTransfer::Describe(Class<XLevelTransfer>& c) {
    c.Base<XBoxExtraArea>()
        .Field("transfers", &XLevelTransfer::transfers)
        .Field("rand", &XLevelTransfer::rand)
        .Field("chunks", &XLevelTransfer::chunks)
        .Field("effects", &XLevelTransfer::effects);
}

}  // namespace ringside
