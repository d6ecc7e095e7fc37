/*
 * Turns a path into an asset by looking up its lower-case form in the resource sheet and going to
 * the place named there. Load answers at once, while LoadAsync goes through Fetch and FetchListed,
 * which can also wait for streaming files and bundles. Scene loads have the bundle manager release
 * its scene-cached bundles first, then ask the sheet in the same way. Unloading by path goes back
 * to the bundle manager, or to XAssetCache for the Unload calls.
 */
#include "resources/XRes.h"

#include "common/GLog.h"
#include "common/XCoroutine.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "resources/XAssetCache.h"
#include "resources/XBufferAsset.h"
#include "resources/XBundleManager.h"

namespace ringside {
namespace {

using Location = XResourceSheet::XLocationType;
using AssetInfo = XResourceSheet::XAssetInfo;

// Compares the identity of the class, so only a request for exactly XBufferAsset counts.
bool WantsBuffer(const ClassInfo& type) {
    return &type == &ClassOf<XBufferAsset>();
}

/// What the bytes of a downloaded or streaming file become.
Ref<Object> FromLooseFile(std::string bytes, const AssetInfo& info, const ClassInfo& type) {
    // Only these two types have the bytes decoded as an image. A request for any other, even plain
    // Object, gets them unchanged in an XBufferAsset.
    const bool wantsTexture = &type == &ClassOf<Texture2D>() || &type == &ClassOf<Texture>();
    if (wantsTexture) return Texture2D::Decode(bytes, info.fullName);
    return XBufferAsset::From(std::move(bytes));
}

Ref<Object> LoadDownloaded(const AssetInfo& info, const ClassInfo& type) {
    try {
        return FromLooseFile(Files::Read(Files::Join(Application::DataFolder(), info.fullName)), info, type);
    } catch (const FileError&) {
        // A file that can't be read counts as an asset that isn't there, since callers of Load
        // expect null and no exception.
        return nullptr;
    }
}

std::string AddressOf(const AssetInfo& info) {
    if (info.locationType == Location::Data) {
        return XResourceSheet::GetLocalFileUrl(Files::Join(Application::DataFolder(), info.fullName));
    }
    const std::string path = Files::Join(Application::StreamingFolder(), info.fullName);
    // The Android streaming path is passed on as it is; elsewhere the fetch needs a file URL.
    return DeviceProfile::Current().platform == Platform::Android ? path : XResourceSheet::GetLocalFileUrl(path);
}

// `path` and `info` are taken by value because the coroutine outlives the call. A reference into
// the sheet would dangle if the sheet were read again during a wait.
Task<Ref<Object>> FetchListed(std::string path, AssetInfo info, const ClassInfo* type) {
    Ref<Object> asset;
    switch (info.locationType) {
        case Location::Resource:
            if (!WantsBuffer(*type)) co_return co_await Assets::LoadAsync(path, type);
            // Built-in resources hold raw data as a TextAsset, so that is what must be asked for
            // before its content is wrapped as a buffer.
            co_return XBufferAsset::From(Cast<TextAsset>(co_await Assets::LoadAsync(path, &ClassOf<TextAsset>())));
        case Location::Data:
        case Location::Streaming:
            try {
                asset = FromLooseFile(co_await Assets::FetchLocalFile(AddressOf(info)), info, *type);
            } catch (const FileError&) {
                // The caller reports what is missing.
            }
            break;
        case Location::Bundle: asset = co_await XBundleManager::Instance().LoadAssetAsync(info, type); break;
    }
    co_return asset;
}

const XResourceSheet::XScene* FindScene(std::string_view name) {
    return XResourceSheet::Instance().GetScene(Text::ToLower(name));
}

bool HasNoBundle(const XResourceSheet::XScene& scene) {
    const auto* pack = XResourceSheet::Instance().GetPack(scene.bundleName);
    return pack && pack->Nobundle();
}

Task<> SwitchScene(std::string name, Delegate<void(bool)> callback) {
    co_await NextFrame();
    // The scene is looked up after the wait, as a pointer into the sheet may not last from one
    // frame to the next.
    if (const auto* scene = FindScene(name); !scene) {
        co_await Assets::LoadSceneAsync(name);
    } else if (HasNoBundle(*scene)) {
        GLog::LogError("XRes.LoadSceneAsync can't load bundled scene {0} in resource!", name);
    } else {
        XBundleManager::Instance().LoadSceneAsync(*scene);
        co_await NextFrame();
    }
    // The branch that only logs an error comes here too, so the caller still gets its answer.
    callback(Text::ToLower(Service<Scene>().GetName()) == name);
}

}  // namespace

void XRes::Describe(Class<XRes>& c) {
    // The form without a type asks for Object, so a loose file from the sheet reaches such a
    // script as a buffer, even if it holds a picture.
    c.Function("LoadAsync",
               [](std::string path, const ClassInfo& type, Callback done) { return LoadAsync(path, &type, done); })
        .Function("LoadAsync",
                  [](std::string path, Callback done) { return LoadAsync(path, &ClassOf<Object>(), done); })
        .Function("LoadMultiAsync", &LoadMultiAsync)
        .Function("LoadScene", &LoadScene)
        .Function("LoadSceneAsync", &LoadSceneAsync)
        .Function("Unload", Overload<std::string_view>(&Unload))
        .Function("Unload", Overload<const Ref<Object>&>(&Unload))
        .Function("TryUnloadAsset", &TryUnloadAsset);
}

Task<> XRes::Initialize() {
    XResourceSheet::Instance().Initialize(false);
    co_await NextFrame();
    XBundleManager::Instance().Initialize();
    co_await NextFrame();
}

Ref<Object> XRes::Load(std::string_view path, const ClassInfo& type) {
    if (path.empty()) {
        GLog::LogError("[XRes.Load] sent empty/null path!");
        return nullptr;
    }
    // "UI/Login" is looked up as "ui/login". The same key goes to Assets when the sheet doesn't
    // list it.
    const std::string key = Text::ToLower(path);
    const AssetInfo* info = XResourceSheet::Instance().Find(key);
    if (!info) return Assets::Load(key, type);

    switch (info->locationType) {
        case Location::Resource:
            if (WantsBuffer(type)) return XBufferAsset::From(Assets::Load<TextAsset>(key));
            return Assets::Load(key, type);
        case Location::Data: return LoadDownloaded(*info, type);
        case Location::Bundle: GLog::LogError("[XRes.Load] can't load bundle in sync load {0}", key); break;
        default: GLog::LogError("[XRes] no imp resource type {0}", EnumName(info->locationType));
    }
    return nullptr;
}

Task<> XRes::LoadAsync(std::string path, const ClassInfo* type, Callback callback) {
    callback(co_await Fetch(std::move(path), type));
}

Task<Ref<Object>> XRes::Fetch(std::string path, const ClassInfo* type) {
    if (path.empty()) {
        GLog::LogError("[XRes::Load] sent empty/null path!");
        // Waiting a frame keeps the promise that the callback never runs inside the call, even for
        // a path refused at once.
        co_await NextFrame();
        co_return nullptr;
    }
    path = Text::ToLower(path);

    const AssetInfo* info = XResourceSheet::Instance().Find(path);
    if (!info) {
        const Ref<Object> asset = co_await Assets::LoadAsync(path, type);
        if (!asset) GLog::LogError("[XRes.Load] Can't find {0} in Resources", path);
        co_return asset;
    }

    // Copied before the wait, because `info` points into the sheet's index and lasts only until
    // that changes. The error message below still needs the location.
    const Location location = info->locationType;
    const Ref<Object> asset = co_await FetchListed(path, *info, type);
    if (!asset) GLog::LogError("[XRes.Load] Can't find {0} in Location({1})", path, EnumName(location));
    co_return asset;
}

Task<> XRes::LoadMultiAsync(std::vector<std::string> paths, Delegate<void(std::vector<Ref<Object>>)> callback) {
    // With no paths there is no load to wait for, so this frame keeps the callback out of the call
    // itself.
    if (paths.empty()) co_await NextFrame();
    std::vector<Ref<Object>> assets;
    // A path given twice is loaded twice, so if it comes from a bundle it takes two references and
    // needs two calls of TryUnloadAsset.
    for (const std::string& path : paths) assets.push_back(co_await LoadAsync(path));
    callback(assets);
}

void XRes::LoadScene(std::string_view name) {
    XBundleManager::Instance().ReleaseSceneCachedBundleOnSceneSwitch();
    if (const auto* scene = FindScene(name); !scene) {
        Assets::LoadScene(name);
    } else if (HasNoBundle(*scene)) {
        GLog::LogError("XRes.LoadScene can't load bundled scene {0} in resource!", name);
    } else {
        GLog::LogError("[XRes] can't load scene in sync load {0}", name);
    }
}

Task<> XRes::LoadSceneAsync(std::string name, Delegate<void(bool)> callback) {
    // This method is no coroutine itself: the release happens during the call, and the switch
    // begins a frame later at the earliest.
    XBundleManager::Instance().ReleaseSceneCachedBundleOnSceneSwitch();
    return XCoroutine::Run(SwitchScene(std::move(name), std::move(callback)));
}

bool XRes::TryUnloadAsset(std::string_view path) {
    if (path.empty()) {
        GLog::LogError("[XRes::Load] sent empty/null path!");
        return false;
    }
    // An unlisted path is taken to be built in and has no bundle reference to give back, so it
    // succeeds with nothing done.
    if (const AssetInfo* info = XResourceSheet::Instance().Find(Text::ToLower(path))) {
        XBundleManager::Instance().TryUnloadAsset(*info);
    }
    return true;
}

bool XRes::Unload(std::string_view path) {
    return XAssetCache::Instance().Unload(Text::ToLower(path));
}

bool XRes::Unload(const Ref<Object>& asset) {
    return XAssetCache::Instance().Unload(asset);
}

Task<> XRes::FlushAllAndUnload() {
    // The cache must let go first, or the assets it holds would still count as used when the
    // unload runs.
    XAssetCache::Instance().ClearLoaded();
    return UnloadUnusedAssets();
}

Task<> XRes::UnloadUnusedAssets() {
    // A reference to the shared field, so the assignment below is seen by the next caller. While
    // that task runs, later callers are handed the same one and no second cleanup starts.
    Task<>& task = Service<XRes>().cleanupTask;
    if (task.IsDone()) {
        GLog::Log("[XRes.UnloadUnusedAssets] Running cleanup task");
        task = Assets::UnloadUnused();
    }
    return task;
}

}  // namespace ringside
