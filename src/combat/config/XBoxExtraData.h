/*
 * Holds a small record about a level area and describes its fields to the engine, leaving their
 * use to the scripts.
 */
#pragma once

#include "engine/core/Asset.h"

namespace ringside {

enum class XBoxExtraDataType { None, Transfer };

/// Data about a level area, for the scripts.
class XBoxExtraData : public Asset {
public:
    static void Describe(Class<XBoxExtraData>& c) {
        c.Base<Asset>()
            .Constructor<>()
            .Field("AssetGUID", &XBoxExtraData::AssetGUID)
            .Field("ID", &XBoxExtraData::ID)
            .Field("type", &XBoxExtraData::type)
            .Field("active", &XBoxExtraData::active)
            .Field("trigger", &XBoxExtraData::trigger);
    }

    std::string AssetGUID;
    int ID = 0;
    XBoxExtraDataType type = XBoxExtraDataType::None;
    // Until data says otherwise, a record is active, is no trigger and has type `None`.
    bool active = true;
    bool trigger = false;
};

}  // namespace ringside
