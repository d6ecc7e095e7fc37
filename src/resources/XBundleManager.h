#pragma once

#include <set>

#include "engine/assets/Bundle.h"
#include "engine/scene/Component.h"
#include "resources/XSheet/XResourceSheet.h"

namespace ringside {

enum class XProjectDriectory {
    Resources,
    Bytecode,
    Assets,
    StaticRes,
    Hero,
    Animations,
    Materials,
    Art,
    Sprites,
    UI,
    Raw,
    Prefabs,
    HeroPrefabs,
    Element,
    Prefab,
    Asset,
    Effects,
    Widgets,
};

/// Loads the sheet's packs after their dependencies, counts the references on them, and unloads them when their counts
/// and cache types allow.
///
/// A reference on a pack is also one on each of its dependencies. Only `TryUnloadAsset` and `ReleaseBundle` unload.
class XBundleManager {
public:
    using XPack = XResourceSheet::XPack;

    class XAssetBundleInfo {
    public:
        explicit XAssetBundleInfo(XPack entry) : pack(std::move(entry)) {}
        XAssetBundleInfo(const XAssetBundleInfo&) = delete;
        ~XAssetBundleInfo() { Unload(false); }

        bool isDone() const { return static_cast<bool>(bundle); }
        /// From the request on, so also while the dependencies are fetched.
        bool isLoading() const { return _requests > 0; }
        /// Where the bundle's file is; empty when the pack has none.
        std::string url() const;
        std::string path() const;

        void IncRef(float time);
        void DecRef() { --refCount; }
        int Ref() const { return refCount; }
        void ResetRef();
        bool Unused(float /*time*/) const { return refCount <= 0; }

        void AddDepended(const std::string& name);
        void RemoveDepended(const std::string& name) { depended.erase(name); }
        size_t DependedCount() const { return depended.size(); }

        /// When forced and the count is exactly 0, unloads the bundle with all that was loaded from it.
        bool TryUnload(bool forceUnload);

        const XPack pack;
        ringside::Ref<Bundle> bundle;

    private:
        friend class XBundleManager;

        void Unload(bool destroyAssets);

        /// The loaded packs that need this one.
        std::set<std::string> depended;
        int refCount = 0;
        float lastReadTime = 0;
        int _requests = 0;
        /// The reading of the file, which every request shares.
        Task<> _reading;
    };

    /// Loads in flight keep theirs when `Initialize` makes the table anew.
    using Record = std::shared_ptr<XAssetBundleInfo>;

    static XBundleManager& Instance() { return Service<XBundleManager>(); }

    static std::string dataBasePath();
    static std::string streamBasePath();
    static std::string assetBasePath();

    /// Starts over from the sheet. Assets that were loaded stay for as long as they are used.
    void Initialize();

    /// Takes one reference, whether or not the asset is there, unless the pack itself cannot be loaded.
    Task<Ref<Object>> LoadAssetAsync(XResourceSheet::XAssetInfo info, const ClassInfo* type);
    /// Takes a reference on the scene's pack alone, which nothing gives back.
    Task<> LoadSceneAsync(XResourceSheet::XScene info);
    Task<> LoadAssetBundleAsync(Record bundleInfo, bool loadDependence);
    Task<> LoadDependenciesAsync(XPack pack);

    /// Gives one reference back. True when the pack is then unloaded.
    bool TryUnloadAsset(const XResourceSheet::XAssetInfo& info);

    // References without a load or an unload, by a lower-case asset path or by record.
    void DoBundleInfoIncRef(std::string_view path);
    void DoBundleInfoRecRef(std::string_view path);
    void DoBundleInfoIncRef(const Record& bundleInfo);
    void DoBunleInfoDecRef(const Record& bundleInfo);
    void DoDependenciesIncRef(const XAssetBundleInfo& bundleInfo);
    void DoDependenciesDecRef(const XAssetBundleInfo& bundleInfo);
    void DoBundleDependenceRemove(const XAssetBundleInfo& bundleInfo);

    /// Unloads the packs of that cache type, and of none, that nothing counts on. Their assets stay while they are
    /// used.
    void ReleaseBundle(XResourceSheet::XCacheType cacheType);
    void ReleaseSceneCachedBundleOnSceneSwitch() { ReleaseBundle(XResourceSheet::XCacheType::InScene); }

    Record GetAssetBundleInfo(std::string_view packName) const;
    const std::vector<Record>& GetAllBundleInfo() const { return allInfo; }
    const StringMap<Record>& GetBundleInfoDic() const { return bundles; }

private:
    static Task<> ReadBundle(Record bundleInfo);

    std::vector<Record> DependenciesOf(const XPack& pack) const;

    std::vector<Record> allInfo;
    StringMap<Record> bundles;
};

/// Marks an object from which the bundle counts are inspected.
class XBundleRefGUI : public Component {
public:
    static void Describe(Class<XBundleRefGUI>& c) { c.Base<Component>(); }
};

}  // namespace ringside
