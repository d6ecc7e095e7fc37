#pragma once

#include "engine/core/Asset.h"

namespace ringside {

/// A file's bytes as they are. Any file can be asked for as one, and a file of no known kind is one.
class TextAsset : public Asset {
public:
    static void Describe(Class<TextAsset>& c) { c.Base<Asset>().Field("bytes", &TextAsset::bytes, Access::ReadOnly); }

    std::string bytes;
};

}  // namespace ringside
