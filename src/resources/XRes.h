#pragma once

#include "engine/core/Task.h"

namespace ringside {

/// The one way to an asset by path. The resource sheet says where it is: among the built-in resources, in a downloaded
/// or streaming file, or in a bundle; what the sheet does not list is taken to be built in.
///
/// Paths have no extension and may be in any letter case. Nothing throws: a load that fails is logged and gives none.
/// Each load from a bundle takes one reference on its pack, which `TryUnloadAsset` gives back.
class XRes {
public:
    using Callback = Delegate<void(Ref<Object>)>;

    static void Describe(Class<XRes>& c);

    /// Reads the sheet and makes the bundle table anew.
    static Task<> Initialize();

    /// Serves neither bundles nor streaming files.
    static Ref<Object> Load(std::string_view path, const ClassInfo& type);
    template <class T>
    static Ref<T> Load(std::string_view path) {
        return Cast<T>(Load(path, ClassOf<T>()));
    }

    /// Calls back in a later frame, and ends after the callback.
    static Task<> LoadAsync(std::string path, const ClassInfo* type, Callback callback);
    /// The same, for a caller that awaits the asset.
    template <class T = Object>
    static Task<Ref<T>> LoadAsync(std::string path) {
        co_return Cast<T>(co_await Fetch(std::move(path), &ClassOf<T>()));
    }

    /// One path after another. The results are in the order of the paths, with none for each failure.
    static Task<> LoadMultiAsync(std::vector<std::string> paths, Delegate<void(std::vector<Ref<Object>>)> callback);

    /// Serves only scenes that the sheet does not list.
    static void LoadScene(std::string_view name);
    /// Tells whether the active scene's name, in lower case, is `name`. A scene from a bundle is not waited for.
    static Task<> LoadSceneAsync(std::string name, Delegate<void(bool)> callback);

    /// Gives back the reference that a load of `path` took. False only for an empty path.
    static bool TryUnloadAsset(std::string_view path);

    // See XAssetCache.
    static bool Unload(std::string_view path);
    static bool Unload(const Ref<Object>& asset);
    /// Empties that cache and unloads what nothing uses. Calls that overlap share one task.
    static Task<> FlushAllAndUnload();

private:
    static Task<Ref<Object>> Fetch(std::string path, const ClassInfo* type);
    static Task<> UnloadUnusedAssets();

    Task<> cleanupTask;
};

}  // namespace ringside
