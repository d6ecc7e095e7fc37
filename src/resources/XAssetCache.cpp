/*
 * Keeps assets in a map by path with a count on each; `Add` and `Find` raise it, and `Unload`
 * lowers it and removes the entry at 0.
 */
#include "resources/XAssetCache.h"

#include "engine/core/Asset.h"

namespace ringside {

void XAssetCache::Add(const std::string& path, const Ref<Object>& asset, XAssetSource source) {
    // A new entry starts at 0 and is raised at once, so the first `Add` gives 1 and the second 2.
    ++mLoadedAssets.try_emplace(path, Info{asset, path, 0, source}).first->second.refCount;
}

Ref<Object> XAssetCache::Find(const std::string& path) {
    const auto found = mLoadedAssets.find(path);
    if (found == mLoadedAssets.end()) return nullptr;
    ++found->second.refCount;
    return found->second.asset;
}

bool XAssetCache::Unload(const std::string& name) {
    const auto found = mLoadedAssets.find(name);
    if (found == mLoadedAssets.end() || --found->second.refCount > 0) return false;

    // `name` may be this entry's own key, as the overload below passes it, so it must not be read
    // after this.
    const Info released = std::move(mLoadedAssets.extract(found).mapped());
    if (released.source == XAssetSource::Resources) DestroyImmediate(Cast<Asset>(released.asset));
    return true;
}

bool XAssetCache::Unload(const Ref<Object>& asset) {
    const auto found =
        std::ranges::find_if(mLoadedAssets, [&](const auto& entry) { return entry.second.asset == asset; });
    return found != mLoadedAssets.end() && Unload(found->first);
}

}  // namespace ringside
