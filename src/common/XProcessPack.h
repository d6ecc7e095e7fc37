#pragma once

#include "engine/core/Services.h"

namespace ringside {

/// Where the local copy of the resource sheet is kept. Its folder exists from the first use on.
class XProcessPack {
public:
    static constexpr std::string_view BundleZipName = "xprocesspack";
    static constexpr std::string_view sheetFileName = "xresourcesheet";

    XProcessPack();

    static XProcessPack& Instance() { return Service<XProcessPack>(); }

    /// Whether there is a local sheet.
    static bool CheckSheetOut();

    std::string OutCachePath;
    /// The streaming folder's path inside the package, where that is an archive and the path has one "!".
    std::string PackPathPrefix;
};

}  // namespace ringside
