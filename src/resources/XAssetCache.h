#pragma once

#include "engine/core/Services.h"

namespace ringside {

/// Counted assets by path, for callers that choose to manage theirs here. The store's loads do not enter it.
class XAssetCache {
public:
    enum class XAssetSource { Resources, Bundle };

    struct Info {
        Ref<Object> asset;
        std::string path;
        int refCount = 0;
        XAssetSource source = XAssetSource::Resources;
    };

    static XAssetCache& Instance() { return Service<XAssetCache>(); }

    /// Adds a reference. A path that is already here keeps its asset.
    void Add(const std::string& path, const Ref<Object>& asset, XAssetSource source);
    /// Adds a reference when it finds the path.
    Ref<Object> Find(const std::string& path);

    /// Drops a reference. True when that was the last; a built-in asset that is no template is then destroyed.
    bool Unload(const std::string& name);
    bool Unload(const Ref<Object>& asset);

    /// Forgets everything and destroys nothing.
    void ClearLoaded() { mLoadedAssets.clear(); }
    const std::map<std::string, Info>& GetLoadedAssets() const { return mLoadedAssets; }
    size_t Size() const { return mLoadedAssets.size(); }

private:
    std::map<std::string, Info> mLoadedAssets;
};

}  // namespace ringside
