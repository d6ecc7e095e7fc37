/*
 * Describes the build's pack lists to the class system, derives compression lists from cache
 * lists, and fetches the text they are kept in.
 */
#include "resources/XSheet/XBundleExtraInfo.h"

#include "engine/assets/Assets.h"
#include "engine/core/Files.h"

namespace ringside {

void XBundleExtraCacheInfo::Describe(Class<XBundleExtraCacheInfo>& c) {
    c.Field("NotCache", &XBundleExtraCacheInfo::NotCache)
        .Field("CacheInScene", &XBundleExtraCacheInfo::CacheInScene)
        .Field("CacheAllTime", &XBundleExtraCacheInfo::CacheAllTime)
        .Field("NotCompress", &XBundleExtraCacheInfo::NotCompress)
        .Field("CompressLZMA", &XBundleExtraCacheInfo::CompressLZMA)
        .Field("CompressLZ4", &XBundleExtraCacheInfo::CompressLZ4);
}

// Overwrites all three compression lists with copies, so later changes to the cache lists don't
// carry over. A pack in CacheAllTime, for example, ends up in NotCompress.
void XBundleExtraCacheInfo::ResetCompressToDefault() {
    NotCompress = CacheAllTime;
    CompressLZMA = NotCache;
    CompressLZ4 = CacheInScene;
}

void XBundleExtraPackageInfo::Describe(Class<XBundleExtraPackageInfo>& c) {
    c.Field("PackgesCategory1", &XBundleExtraPackageInfo::PackgesCategory1)
        .Field("PackgesCategory2", &XBundleExtraPackageInfo::PackgesCategory2)
        .Field("PackgesCategory3", &XBundleExtraPackageInfo::PackgesCategory3);
}

std::string XBundleExtraInfoUtils::GetBundleExtraText(const std::string& path) {
    // A file that exists decides the result even when it is empty; the built-in text serves only
    // when there is none.
    if (Files::Exists(path)) return Files::Read(path);
    const auto builtIn = Assets::Load<TextAsset>(BundleExtraInfoName);
    return builtIn ? builtIn->bytes : "";
}

}  // namespace ringside
