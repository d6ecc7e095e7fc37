#pragma once

#include "engine/assets/AssetFile.h"

namespace ringside {

/// All content that is at hand: the package's built-in resources and the loaded bundles, and a loader for each kind of
/// file. Loads through this class never throw; a fault in the content is logged and gives none.
class Assets {
public:
    /// Gives an asset or a template, or throws.
    using Loader = std::function<Ref<Object>(const AssetFile&)>;

    /// A built-in resource; see `AssetSource` for paths.
    static Ref<Object> Load(std::string_view path, const ClassInfo& wanted);
    template <class T>
    static Ref<T> Load(std::string_view path) {
        return Cast<T>(Load(path, ClassOf<T>()));
    }
    static Task<Ref<Object>> LoadAsync(std::string path, const ClassInfo* wanted);

    /// Makes the scene of that path, or of that name in "scenes/", the world. It may be in a loaded bundle.
    static bool LoadScene(std::string_view name);
    static Task<bool> LoadSceneAsync(std::string name);

    /// The bytes at a "file://" address or a plain path, read off the main thread. Throws when they cannot be read.
    static Task<std::string> FetchLocalFile(std::string address);

    /// At the end of the frame, destroys every loaded asset that nothing refers to.
    static Task<> UnloadUnused();

    /// `extension` is lower case, with its dot.
    void AddLoader(std::string_view extension, Loader loader);
    const Loader* FindLoader(std::string_view file) const;
    /// Runs the file's loader. Any failure throws a `ContentError`.
    Ref<Object> Decode(const AssetFile& file) const;

    AssetSource& GetBuiltIn();
    void SetBuiltIn(Ref<AssetSource> source) { _builtIn = std::move(source); }
    void AddBundle(Ref<AssetSource> bundle);
    /// The loaded bundle that has `path`, else the built-in resources if they have it.
    Ref<AssetSource> FindSource(std::string_view path);

    /// Destroys all that was loaded.
    void Clear();

    /// Told the two file names whenever one file refers to another.
    Delegate<void(std::string, std::string)> onReference;

private:
    bool UnloadUnusedOnce();

    StringMap<Loader> _loaders;
    Ref<AssetSource> _builtIn;
    /// An unloaded bundle stays for as long as any of its assets does.
    std::vector<Ref<AssetSource>> _bundles;
};

}  // namespace ringside
