#pragma once

#include "engine/assets/TextAsset.h"
#include "engine/core/Task.h"
#include "engine/core/Text.h"

namespace ringside {

/// A fixed set of files and the assets that have been made of them: the built-in resources, or one bundle.
///
/// An asset's path is its file's name without the extension, in any letter case, perhaps followed by "#part". Paths are
/// only ever looked up, so none leads out of the set.
class AssetSource : public Object {
public:
    /// Gives the bytes of one of the files, on any thread.
    using Reader = std::function<std::string(const std::string& file)>;

    AssetSource(const std::vector<std::string>& files, Reader reader);

    static void Describe(Class<AssetSource>&) {}
    static Ref<AssetSource> FromFolder(const std::string& folder);

    /// The name of the file behind `path`; null when there is none.
    const std::string* FindFile(std::string_view path) const;
    /// By its whole name, in any letter case. Throws when there is none.
    std::string ReadFile(std::string_view file) const;

    /// The asset at `path`, which is made once and then shared; empty when there is none of that class. A fault in the
    /// content throws.
    Ref<Object> Load(std::string_view path, const ClassInfo& wanted);
    /// Reads the file off the main thread, and never finishes in the frame in which it began.
    Task<Ref<Object>> LoadAsync(std::string path, const ClassInfo* wanted);

    /// Lets go of the files. The assets made so far are destroyed, or else stay until nothing uses them.
    void Unload(bool destroyAssets);
    bool IsUnloaded() const { return !_reader; }

    /// Destroys the assets that nothing else refers to. True when there were any.
    bool UnloadUnused();
    bool HoldsAssets() const { return !_assets.empty(); }

private:
    Ref<Object> Load(std::string_view path, const ClassInfo& wanted, std::optional<std::string> bytes);
    Ref<Object> Make(const std::string& file, std::string bytes);

    Reader _reader;
    /// From lower-case names, with their extension and without.
    StringMap<std::string> _filesByName;
    StringMap<std::string> _filesByPath;
    std::map<std::string, Ref<Object>> _assets;
    /// The files being made right now, outermost first.
    std::vector<std::string> _underway;
};

}  // namespace ringside
