/*
 * Loads bundle files on demand with the packs they depend on, and keeps two tallies for each pack:
 * a reference count and the names of the packs that need it. `LoadAssetBundleAsync` brings in the
 * dependencies, then lets all requests share one reading of the file; references are taken only
 * after that. `TryUnloadAsset` gives a reference back and unloads at 0, while `ReleaseBundle`
 * sweeps the table and also spares packs that others still need. The list and the name map share
 * the same records.
 */
#include "resources/XBundleManager.h"

#include "common/GLog.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "resources/XBufferAsset.h"

namespace ringside {

using BundleInfo = XBundleManager::XAssetBundleInfo;

std::string BundleInfo::url() const {
    if (pack.locationType == XResourceSheet::XLocationType::Streaming) return Files::Join(streamBasePath(), pack.name);
    return pack.locationType == XResourceSheet::XLocationType::Data ? path() : "";
}

std::string BundleInfo::path() const {
    return Files::Join(dataBasePath(), pack.name);
}

void BundleInfo::IncRef(float time) {
    ++refCount;
    lastReadTime = time;
}

void BundleInfo::ResetRef() {
    refCount = 0;
    lastReadTime = 0;
}

void BundleInfo::AddDepended(const std::string& name) {
    depended.insert(name);
    lastReadTime = Clock::Time();
}

bool BundleInfo::TryUnload(bool forceUnload) {
    if (refCount != 0 || !forceUnload) return false;
    // A pack that was never read, or is already unloaded, counts as success.
    if (!bundle) return true;
    GLog::Log("Unload Bundle:{0}", bundle->GetName());
    Unload(true);
    depended.clear();
    return true;
}

void BundleInfo::Unload(bool destroyAssets) {
    // The field is emptied before the bundle is unloaded, so a second call, such as the
    // destructor's, does nothing.
    if (const auto loaded = std::exchange(bundle, nullptr)) loaded->Unload(destroyAssets);
}

std::string XBundleManager::dataBasePath() {
    return Application::DataFolder();
}

std::string XBundleManager::streamBasePath() {
    return Application::StreamingFolder();
}

std::string XBundleManager::assetBasePath() {
    // Gives "assets/resources", so an asset "ui/a.png" is sought in its bundle as
    // "assets/resources/ui/a.png".
    return Text::ToLower(
        fmt::format("{0}/{1}", EnumName(XProjectDriectory::Assets), EnumName(XProjectDriectory::Resources)));
}

void XBundleManager::Initialize() {
    // Unloaded by hand because a load in flight may keep its record alive after the tables are
    // cleared. If that load then fills the old record, the record's destructor unloads the bundle.
    for (const Record& record : allInfo) record->Unload(false);
    bundles.clear();
    allInfo.clear();
    for (const auto& [name, pack] : XResourceSheet::Instance().GetPacks()) {
        bundles[name] = allInfo.emplace_back(std::make_shared<XAssetBundleInfo>(pack));
    }
    Assets::UnloadUnused();
}

Task<Ref<Object>> XBundleManager::LoadAssetAsync(XResourceSheet::XAssetInfo info, const ClassInfo* type) {
    const Record record = GetAssetBundleInfo(info.bundleName);
    if (!record) co_return nullptr;
    co_await LoadAssetBundleAsync(record, true);
    // A failed read ends here, before any reference is taken, so the caller has none to give back.
    if (!record->isDone()) co_return nullptr;
    // Taken before the next wait; otherwise a `ReleaseBundle` in the meantime could find the count
    // at 0 and unload the bundle under the load.
    DoBundleInfoIncRef(record);

    const bool asBuffer = type == &ClassOf<XBufferAsset>();
    const Ref<Object> asset = co_await record->bundle->LoadAssetAsync(Files::Join(assetBasePath(), info.fullName),
                                                                      asBuffer ? &ClassOf<TextAsset>() : type);
    // When the text is missing, the caller still gets a buffer asset, but one whose `bytes` are
    // none.
    if (asBuffer) co_return XBufferAsset::From(Cast<TextAsset>(asset));
    co_return asset;
}

Task<> XBundleManager::LoadSceneAsync(XResourceSheet::XScene info) {
    const Record record = GetAssetBundleInfo(info.bundleName);
    if (!record) co_return;
    co_await LoadAssetBundleAsync(record, true);
    if (!record->isDone()) co_return;
    record->IncRef(Clock::Time());
    co_await Assets::LoadSceneAsync(info.name);
}

// Requests wait only for files to be read, never for each other, so packs that need each other cannot lock up. The
// dependencies are looked at even when the pack is there: it may have come in as a dependency itself, without its own.
Task<> XBundleManager::LoadAssetBundleAsync(Record bundleInfo, bool loadDependence) {
    if (!bundleInfo->isDone() && !bundleInfo->isLoading()) {
        GLog::Log("XBundleManager.LoadAssetBundleAsync {0}", bundleInfo->url());
    }
    // Raised before the first wait, so that `TryUnloadAsset` refuses the pack during the
    // dependency stage too.
    ++bundleInfo->_requests;
    if (loadDependence) co_await LoadDependenciesAsync(bundleInfo->pack);
    // Checked after the dependencies, since another request may have started or finished the
    // reading meanwhile. A reading in progress is joined, not repeated; one that ended without a
    // bundle is tried again by the next request.
    if (!bundleInfo->isDone() && bundleInfo->_reading.IsDone()) bundleInfo->_reading = ReadBundle(bundleInfo);
    co_await bundleInfo->_reading;
    --bundleInfo->_requests;
}

Task<> XBundleManager::LoadDependenciesAsync(XPack pack) {
    for (const Record& dependency : DependenciesOf(pack)) {
        // Passing false stops after one level. If A lists B and B lists C, loading A reads C only
        // when A lists it as well.
        co_await LoadAssetBundleAsync(dependency, false);
        dependency->AddDepended(pack.name);
    }
}

Task<> XBundleManager::ReadBundle(Record bundleInfo) {
    bundleInfo->bundle = co_await Bundle::LoadFromFileAsync(bundleInfo->url());
    if (bundleInfo->isDone()) {
        GLog::Log("XBundleManager.LoadAssetBundle async load done bundle: {0}", bundleInfo->pack.name);
    } else {
        GLog::LogError("AssetBundleManager.LoadAssetBundle can't async load bundle: {0}", bundleInfo->pack.name);
    }
}

bool XBundleManager::TryUnloadAsset(const XResourceSheet::XAssetInfo& info) {
    const Record record = GetAssetBundleInfo(info.bundleName);
    if (!record) {
        GLog::LogError("AssetBundleManager.LoadAssetBundle can't async load bundle: {0}", info.bundleName);
        return false;
    }
    // The reference is given back before the loading check, so the count falls even when the
    // unload is then refused.
    DoBunleInfoDecRef(record);
    if (record->isLoading()) {
        GLog::LogError("bundle加载中，不可卸载:{0}", info.bundleName);
        return false;
    }
    return record->TryUnload(true);
}

void XBundleManager::DoBundleInfoIncRef(std::string_view path) {
    const auto* info = XResourceSheet::Instance().Find(path);
    if (!info) return GLog::LogWarning("bundle 增加引用计数 找不到XAssetInfo {0}", path);
    DoBundleInfoIncRef(GetAssetBundleInfo(info->bundleName));
}

void XBundleManager::DoBundleInfoRecRef(std::string_view path) {
    const auto* info = XResourceSheet::Instance().Find(path);
    if (!info) return GLog::LogWarning("bundle 减少引用计数 找不到XAssetInfo {0}", path);
    DoBunleInfoDecRef(GetAssetBundleInfo(info->bundleName));
}

void XBundleManager::DoBundleInfoIncRef(const Record& bundleInfo) {
    // A path whose pack is not in the table arrives here as null and changes no count.
    if (!bundleInfo) return;
    bundleInfo->IncRef(Clock::Time());
    DoDependenciesIncRef(*bundleInfo);
}

void XBundleManager::DoBunleInfoDecRef(const Record& bundleInfo) {
    if (!bundleInfo) return;
    bundleInfo->DecRef();
    DoDependenciesDecRef(*bundleInfo);
}

void XBundleManager::DoDependenciesIncRef(const XAssetBundleInfo& bundleInfo) {
    for (const Record& dependency : DependenciesOf(bundleInfo.pack)) {
        if (dependency->isDone()) {
            dependency->AddDepended(bundleInfo.pack.name);
            dependency->IncRef(Clock::Time());
        } else {
            GLog::LogError("Error DoDependenciesIncRef bundle is not  Done name={0}", dependency->pack.name);
        }
    }
}

void XBundleManager::DoDependenciesDecRef(const XAssetBundleInfo& bundleInfo) {
    for (const Record& dependency : DependenciesOf(bundleInfo.pack)) dependency->DecRef();
}

void XBundleManager::DoBundleDependenceRemove(const XAssetBundleInfo& bundleInfo) {
    for (const Record& dependency : DependenciesOf(bundleInfo.pack)) dependency->RemoveDepended(bundleInfo.pack.name);
}

void XBundleManager::ReleaseBundle(XResourceSheet::XCacheType cacheType) {
    // Packs of the type `None` go with every release, whichever type was asked for.
    const auto isReleased = [&](const XAssetBundleInfo& record) {
        const auto type = record.pack.cacheType;
        return record.isDone() && record.Unused(Clock::Time()) &&
               (type == cacheType || type == XResourceSheet::XCacheType::None);
    };

    // All of them stop counting as dependents first, so that the order of the packs does not matter.
    for (const Record& record : allInfo) {
        if (!isReleased(*record)) continue;
        // Below 0, more references were given back than taken. This is logged and the count set to
        // 0, which keeps the pack eligible in the second pass.
        if (record->Ref() < 0) {
            GLog::LogError("XAssetManager.Unload bundle:{0} refCount({1}) incorrect!", record->pack.name,
                           record->Ref());
        }
        record->ResetRef();
        DoBundleDependenceRemove(*record);
    }
    for (const Record& record : allInfo) {
        // The count alone is not enough: `LoadSceneAsync` takes a reference on the scene's pack
        // only. If scene pack A needs B, A stands at 1 and B at 0, but A's name among B's
        // dependents keeps B loaded.
        if (!isReleased(*record) || record->DependedCount() > 0) continue;
        record->Unload(false);
        GLog::Log("AssetManager.UnloadAssetBundle bundle:{0} unloaded ref:{1} cache type: {2}", record->pack.name,
                  record->Ref(), EnumName(record->pack.cacheType));
    }
}

XBundleManager::Record XBundleManager::GetAssetBundleInfo(std::string_view packName) const {
    const auto found = bundles.find(packName);
    return found == bundles.end() ? nullptr : found->second;
}

// Names without a record are left out. The result holds its own record pointers, so a coroutine
// can go through it across waits even if `Initialize` rebuilds the tables.
std::vector<XBundleManager::Record> XBundleManager::DependenciesOf(const XPack& pack) const {
    std::vector<Record> records;
    for (const std::string& name : pack.dependencies) {
        if (Record record = GetAssetBundleInfo(name)) records.push_back(std::move(record));
    }
    return records;
}

}  // namespace ringside
