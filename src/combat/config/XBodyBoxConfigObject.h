#pragma once

#include "engine/core/Asset.h"

namespace ringside {

/// A fighter's body and the boxes in which it can be hit, in hundredths of a world unit. Widths are half-widths, and x
/// offsets point the way the fighter faces. Scripts can only pass one along.
class XBodyBoxConfigObject : public Asset {
public:
    struct XBodyReceiveDamageBox {
        static void Describe(Class<XBodyReceiveDamageBox>& c);

        int BoxOffsetX = 0;
        int BoxOffsetY = 0;
        int BoxWidth = 0;
        int BoxHeight = 0;
    };

    static void Describe(Class<XBodyBoxConfigObject>& c);

    int BodyBoxOffsetX = 0;
    int BodyBoxOffsetY = 0;
    int BodyBoxWidth = 0;
    int BodyBoxHeight = 0;
    std::vector<XBodyReceiveDamageBox> ReceiveDamageBoxes;
};

}  // namespace ringside
