/*
 * Unpacks a zip archive into memory and serves it as an asset source. LoadFromFileAsync reads and
 * unpacks in the background, then builds the bundle and registers it with Assets. From then on
 * files come from the unpacked map, and the archive is not read again.
 */
#include "engine/assets/Bundle.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Zip.h"
#include "engine/core/Background.h"
#include "engine/core/Files.h"

namespace ringside {
namespace {

// A bundle is held in memory, and a small archive can claim any size.
constexpr size_t maxUnpackedBytes = size_t{1} << 30;

std::vector<std::string> NamesOf(const Bundle::Contents& contents) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : contents) names.push_back(name);
    return names;
}

}  // namespace

// The reader shares ownership of the contents, so they live until Unload drops it and any
// background read with a copy of it has ended.
Bundle::Bundle(std::string name, const std::shared_ptr<const Contents>& contents)
    : AssetSource(NamesOf(*contents), [contents](const std::string& file) { return contents->at(file); }),
      _name(std::move(name)) {}

Task<Ref<Bundle>> Bundle::LoadFromFileAsync(std::string path) {
    try {
        const auto contents =
            co_await InBackground([path] { return std::make_shared<const Contents>(Unpack(Files::Read(path))); });
        Ref<Bundle> bundle = New<Bundle>(std::string(Files::NameOf(path)), contents);
        Service<Assets>().AddBundle(bundle);
        co_return bundle;
    } catch (const std::exception& error) {
        Log::Warning("bundle {}: {}", path, error.what());
    }
    co_return nullptr;
}

Bundle::Contents Bundle::Unpack(std::string_view archive) {
    if (archive.empty()) throw Error("the archive is empty");
    const ZipReader reader = ZipReader::OpenBytes(archive);
    Contents contents;
    size_t total = 0;
    for (size_t entry = 0; entry < reader.GetEntryCount(); ++entry) {
        const std::string name = reader.GetName(entry);
        if (reader.IsFolder(entry) || !name.starts_with(assetFolder)) continue;
        // "assets/resources/ui/bag.json" is kept as "ui/bag.json". The entry is made before
        // extraction, so an empty file exists too.
        std::string& bytes = contents[name.substr(assetFolder.size())];
        reader.Extract(entry, [&](std::string_view block) {
            // Counts the bytes really unpacked, over all entries together, and stops before the
            // block that would pass the limit is kept.
            if ((total += block.size()) > maxUnpackedBytes) throw Error("the archive is too large");
            bytes += block;
        });
    }
    return contents;
}

Task<Ref<Object>> Bundle::LoadAssetAsync(std::string name, const ClassInfo* wanted) {
    co_await NextFrame();
    Ref<Object> asset;
    if (name.starts_with(assetFolder)) {
        // Paths carry neither folder nor extension: "assets/resources/ui/bag.json" is loaded as
        // "ui/bag".
        Guarded([&] { asset = Load(Files::WithoutExtension(name).substr(assetFolder.size()), *wanted); });
    }
    co_return asset;
}

}  // namespace ringside
