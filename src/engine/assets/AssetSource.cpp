/*
 * Maps paths onto a fixed set of files and shares the assets made from them through a cache keyed
 * by file name. Load finds the file and has Make decode it, which may come back into Load for
 * files that it refers to; Select then picks the part or class asked for out of the whole. Unload
 * can let the files go while their assets stay cached until UnloadUnused finds them unused.
 */
#include "engine/assets/AssetSource.h"

#include "engine/assets/Assets.h"
#include "engine/core/Background.h"
#include "engine/core/Files.h"
#include "engine/scene/Instantiate.h"

namespace ringside {
namespace {

// Far more than any sound content needs, and far less than the stack holds.
constexpr size_t maxReferenceDepth = 64;

Ref<Object> Select(const Ref<Object>& whole, std::string_view path, const ClassInfo& wanted) {
    const auto asset = Cast<Asset>(whole);
    Ref<Object> found = whole;
    if (const size_t mark = path.find('#'); mark != path.npos) {
        found = asset ? asset->FindPart(path.substr(mark + 1), wanted) : nullptr;
    } else if (asset && !asset->GetClass().IsA(wanted)) {
        // A component cannot be converted to directly: the asset becomes a scene object first, and
        // the component is taken from that below.
        found = asset->ConvertTo(wanted.IsA(ClassOf<Component>()) ? ClassOf<SceneObject>() : wanted);
    }

    if (!found || found->GetClass().IsA(wanted)) return found;
    const auto object = Cast<SceneObject>(found);
    return object ? object->GetComponent(wanted) : nullptr;
}

bool IsUnused(const Ref<Object>& cached) {
    if (!cached) return true;
    Object& object = *cached;
    if (object.GetClass().IsA(ClassOf<SceneObject>())) {
        return !IsReferredToFromOutside(static_cast<SceneObject&>(object), cached);
    }
    // The one reference is the cache's own. Copying the Ref on the way here would raise the count
    // and make everything look used.
    return object.GetReferenceCount() == 1 && !static_cast<Asset&>(object).HasPartInUse();
}

}  // namespace

AssetSource::AssetSource(const std::vector<std::string>& files, Reader reader) : _reader(std::move(reader)) {
    for (const std::string& file : files) {
        const std::string name = Text::ToLower(file);
        _filesByName.emplace(name, file);
        // A file of a known kind wins over its companions, as a model does over its buffer.
        const auto [entry, isNew] = _filesByPath.emplace(Files::WithoutExtension(name), file);
        // This asks for loaders, so they must be added before a source is built. Of two known
        // kinds with the same path, the later in the list wins.
        if (!isNew && Service<Assets>().FindLoader(file)) entry->second = file;
    }
}

Ref<AssetSource> AssetSource::FromFolder(const std::string& folder) {
    return New<AssetSource>(Files::List(folder),
                            [folder](const std::string& file) { return Files::Read(Files::Join(folder, file)); });
}

const std::string* AssetSource::FindFile(std::string_view path) const {
    const auto found = _filesByPath.find(Text::ToLower(path.substr(0, path.find('#'))));
    return found == _filesByPath.end() ? nullptr : &found->second;
}

std::string AssetSource::ReadFile(std::string_view file) const {
    const auto found = _filesByName.find(Text::ToLower(file));
    if (found == _filesByName.end()) throw Error("there is no file {}", file);
    return _reader(found->second);
}

Ref<Object> AssetSource::Load(std::string_view path, const ClassInfo& wanted) {
    return Load(path, wanted, std::nullopt);
}

Task<Ref<Object>> AssetSource::LoadAsync(std::string path, const ClassInfo* wanted) {
    std::optional<std::string> bytes;
    if (const std::string* file = FindFile(path); file && !_assets.contains(*file)) {
        // Reader and name are copied into the job, so it doesn't depend on this source while it
        // runs.
        bytes = co_await InBackground([reader = _reader, name = *file] { return reader(name); });
    } else {
        co_await NextFrame();
    }
    // Looks the path up afresh, as things may have changed during the wait: after an Unload the
    // result is empty, and if another load has cached the asset, these bytes are dropped.
    co_return Load(path, *wanted, std::move(bytes));
}

Ref<Object> AssetSource::Load(std::string_view path, const ClassInfo& wanted, std::optional<std::string> bytes) {
    const std::string* found = FindFile(path);
    if (!found) return nullptr;
    const std::string file = *found;
    const auto takeBytes = [&] { return bytes ? std::move(*bytes) : _reader(file); };

    // Text is made anew for each call and bypasses the cache, which holds the decoded form of the
    // same file.
    if (&wanted == &ClassOf<TextAsset>()) return AssetFile{this, file, takeBytes()}.AsText();
    if (const auto cached = _assets.find(file); cached != _assets.end() && cached->second) {
        return Select(cached->second, path, wanted);
    }
    const Ref<Object> made = Make(file, takeBytes());
    // Stored only after success, so a file whose loader threw is tried again next time.
    _assets[file] = made;
    return Select(made, path, wanted);
}

Ref<Object> AssetSource::Make(const std::string& file, std::string bytes) {
    // If a refers to b and b to a, the list holds a and b when a comes up again, and this throws
    // instead of recursing without end.
    if (std::ranges::count(_underway, file) > 0) throw Error("{} refers back to itself", file);
    if (_underway.size() >= maxReferenceDepth) throw Error("{} is referred to through too many files", file);

    struct Underway {
        // Runs when Decode throws as well, so a failed file doesn't stay listed and block its next
        // load.
        ~Underway() { files.pop_back(); }
        std::vector<std::string>& files;
    };
    _underway.push_back(file);
    const Underway underway{_underway};
    return Service<Assets>().Decode(AssetFile{this, file, std::move(bytes)});
}

void AssetSource::Unload(bool destroyAssets) {
    _reader = nullptr;
    _filesByName.clear();
    _filesByPath.clear();
    if (!destroyAssets) return;
    // The cache is emptied first, so code that runs during the destruction finds no dying asset in
    // it.
    for (const auto& [file, asset] : std::exchange(_assets, {})) DestroyImmediate(asset);
}

bool AssetSource::UnloadUnused() {
    std::vector<Ref<Object>> unused;
    std::erase_if(_assets, [&](const auto& entry) {
        if (!IsUnused(entry.second)) return false;
        unused.push_back(entry.second);
        return true;
    });
    // Destroyed after the sweep, so that the map isn't touched while it is being walked.
    for (const Ref<Object>& asset : unused) DestroyImmediate(asset);
    return !unused.empty();
}

}  // namespace ringside
