#pragma once

#include "engine/core/Asset.h"

namespace ringside {

/// One box relative to its owner, in hundredths of a world unit. `Width` is a half-width, `OffsetX` points the way the
/// owner faces, and `OffsetY` places the bottom edge.
class XBoxConfigObject : public Asset {
public:
    static void Describe(Class<XBoxConfigObject>& c);

    int OffsetX = 0;
    int OffsetY = 0;
    int Width = 0;
    int Height = 0;
};

/// Either super grab overrides a normal one.
enum class XHugType { Normal, Super, SuperIgnoreReaction };

/// A grab box.
class XBoxHugConfigObject : public XBoxConfigObject {
public:
    static void Describe(Class<XBoxHugConfigObject>& c);

    XHugType HugType = XHugType::Normal;
};

}  // namespace ringside
