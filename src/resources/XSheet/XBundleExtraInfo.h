#pragma once

#include "engine/core/Class.h"

// Records for the asset build, which sort packs by name into cache types and package categories.
namespace ringside {

struct XBundleExtraCacheInfo {
    static void Describe(Class<XBundleExtraCacheInfo>& c);

    /// The longer a pack stays loaded, the less it is compressed.
    void ResetCompressToDefault();

    std::vector<std::string> NotCache, CacheInScene, CacheAllTime;
    std::vector<std::string> NotCompress, CompressLZMA, CompressLZ4;
};

struct XBundleExtraPackageInfo {
    static void Describe(Class<XBundleExtraPackageInfo>& c);

    std::vector<std::string> PackgesCategory1, PackgesCategory2, PackgesCategory3;
};

namespace XBundleExtraInfoUtils {

inline constexpr std::string_view BundleExtraInfoName = "BundleExtraInfo";

/// The text of the file at `path`, else that of the built-in `BundleExtraInfoName`, else nothing.
std::string GetBundleExtraText(const std::string& path);

}  // namespace XBundleExtraInfoUtils
}  // namespace ringside
