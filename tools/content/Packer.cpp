#include "content/Packer.h"

#include <fmt/ranges.h>

#include "common/XCrc32.h"
#include "common/XGameConfig.h"
#include "content/Content.h"
#include "content/PatchHistory.h"
#include "engine/Engine.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/Zip.h"
#include "engine/core/Files.h"
#include "engine/core/JsonMapper.h"
#include "resources/XBytecodeBigFileBufferAsset.h"

namespace ringside {
namespace {

using Sheet = XResourceSheet;

const std::string sheetFile = fmt::format("{}.bytes", Sheet::name);

/// A sheet and the files that it lists, as an update server hands them out.
struct Listing {
    std::string sheet;
    FileMap bundles;
    FileMap files;
};

std::string WriteBundle(const Content::Pack& pack) {
    // The updater compares only checksums, so a change of dependencies has to change the bytes.
    FileMap entries = {{"dependencies.txt", fmt::format("{}", fmt::join(pack.dependencies, "\n"))}};
    for (const auto& [name, bytes] : pack.files) entries[Files::Join(Bundle::assetFolder, name)] = bytes;
    return WriteZip(entries);
}

void Measure(Sheet::XEntry& entry, std::string_view installed, std::string_view download) {
    entry.checksum = XCrc32::Compute(installed);
    entry.size = static_cast<uint32_t>(download.size());
}

Listing List(const Content& content) {
    Listing listing;
    Sheet::XSheetInfo sheet;

    for (const auto& [name, pack] : content.packs) {
        const std::string& bundle = listing.bundles[name] = WriteBundle(pack);
        Sheet::XPack& entry = sheet.packs.emplace_back();
        entry.name = name;
        entry.locationType = Sheet::XLocationType::Streaming;
        entry.cacheType = pack.cacheType;
        entry.dependencies.assign(pack.dependencies.begin(), pack.dependencies.end());
        for (const auto& [file, bytes] : pack.files) entry.files.push_back(file);
        Measure(entry, bundle, bundle);

        for (const std::string& sceneName : pack.scenes) {
            Sheet::XScene& scene = sheet.scenes.emplace_back();
            scene.name = sceneName;
            scene.bundleName = name;
        }
    }

    const auto addFile = [&](const std::string& name, const std::string& bytes) {
        Sheet::XFile& entry = sheet.files.emplace_back();
        entry.name = name;
        entry.compressType = Sheet::XCompressType::Zip;
        Measure(entry, bytes, listing.files[name] = WriteZip({{std::string(Files::NameOf(name)), bytes}}));
    };
    for (const auto& [name, bytecode] : content.scripts) addFile(name + ".bytes", bytecode);
    for (const std::string& name : content.looseFiles) addFile(Text::ToLower(name), content.builtIn.at(name));

    listing.sheet = ToJson(sheet, true);
    // Whatever the client would refuse stops here.
    Sheet::XSheetInfo::Parse(listing.sheet)->RequireUniqueNames();
    return listing;
}

FileMap MakePackage(const Content& content) {
    const Listing listing = List(content);
    FileMap package = {{"settings.json", content.settings}};
    for (const auto& [name, bytes] : content.builtIn) package["resources/" + name] = bytes;
    for (const auto& [name, bytes] : listing.bundles) package["streaming/" + name] = bytes;
    package["resources/" + sheetFile] = listing.sheet;
    package[fmt::format("resources/{}.bytes", XBytecodeBigFileBufferAsset::resourceName)] =
        XBytecodeBigFileBufferAsset::Write(content.scripts);
    return package;
}

/// Names no address, so that the folder works wherever it is published.
std::string WriteVersionDocument(int version, uint32_t sheetChecksum) {
    constexpr int subVersions = XGameConfig::VersionInfo::subVersionsPerMain;
    const XGameConfig::FatChecksumInfo checksums{sheetChecksum, sheetChecksum};
    JsonWriter writer(true);
    writer.BeginObject().Key("MainVersion").Integer(version / subVersions);
    writer.Key("SubVersion").Integer(version % subVersions);
    WriteJson(writer.Key("FatChecksumGroup"), typeOf<XGameConfig::FatChecksumInfo>, &checksums);
    return writer.EndObject().GetText();
}

FileMap MakePatch(const Content& content, int version) {
    const Listing listing = List(content);
    const uint32_t checksum = XCrc32::Compute(listing.sheet);
    const auto at = [&](std::string_view name) { return Files::Join(content.platformFolder, name); };

    FileMap patch = {
        {std::string(XGameConfig::versionFileName), WriteVersionDocument(version, checksum)},
        {at(sheetFile), listing.sheet},
        {at(fmt::format("{}.{}", sheetFile, checksum)), WriteZip({{sheetFile, listing.sheet}})},
    };
    for (const auto& [name, bytes] : listing.bundles) patch[at("bundle/" + name)] = bytes;
    for (const auto& [name, bytes] : listing.files) patch[at(name)] = bytes;
    patch.insert(content.site.begin(), content.site.end());
    return patch;
}

/// A folder that is written beside its place and then takes it.
class Output {
public:
    /// `mark` is a file that tells an earlier output from a folder that must not be lost.
    Output(std::string folder, std::string_view mark, const FileMap& files) : _folder(std::move(folder)) {
        while (_folder.size() > 1 && _folder.ends_with('/')) _folder.pop_back();
        if (!Files::List(_folder).empty() && !Files::Exists(Files::Join(_folder, mark))) {
            throw Error("{} holds other files and would be replaced; name an empty folder", _folder);
        }
        _fresh = _folder + ".packing";
        Files::RemoveTree(_fresh);
        for (const auto& [name, bytes] : files) Files::Write(Files::Join(_fresh, name), bytes);
    }
    Output(const Output&) = delete;
    ~Output() {
        Guarded([&] { Files::RemoveTree(_fresh); });
    }

    void Publish() const {
        Files::RemoveTree(_folder);
        Files::Rename(_fresh, _folder);
    }

private:
    std::string _folder;
    std::string _fresh;
};

/// "12 files, 34567 bytes"
std::string Measure(const FileMap& files) {
    uint64_t bytes = 0;
    for (const auto& [name, content] : files) bytes += content.size();
    return fmt::format("{} files, {} bytes", files.size(), bytes);
}

}  // namespace

namespace {

/// Stops on a pattern of pack.json that matches nothing.
void RequireEveryPatternUsed(const Content& content) {
    if (!content.unusedPatterns.empty()) throw Error("{}", content.unusedPatterns.front());
}

}  // namespace

void Pack(const PackOptions& options) {
    const Content content = Content::Read({options.source});
    // A pattern may name what only the update brings, so one of the package's plan counts as used when the patch uses
    // it; the patch holds every resource of the package.
    if (options.patchFolder.empty()) RequireEveryPatternUsed(content);

    std::optional<Output> patch;
    std::string patchReport;
    if (!options.patchFolder.empty()) {
        const std::string update = Files::Join(options.source, "update");
        const Content updated = Files::IsFolder(update) ? Content::Read({options.source, update}) : content;
        if (updated.planFile != content.planFile) RequireEveryPatternUsed(content);
        RequireEveryPatternUsed(updated);
        FileMap files = MakePatch(updated, options.version);
        patchReport = fmt::format("Made patch {} in {}: {}", options.version, options.patchFolder, Measure(files));

        // A client may have read the earlier version document a moment ago, from a mirror that follows this folder.
        // What it may still fetch stays until the next pack.
        // The documents are read as the client reads them, which takes an engine.
        const Engine reading({.packageFolder = options.source, .headless = true});
        const auto published = PatchOffer::Published(options.patchFolder, updated.platformFolder);
        if (published) {
            const PatchChange change(*published, PatchOffer::Of(files, updated.platformFolder));
            patchReport += "; " + change.Describe();
            std::vector<std::string> kept;
            for (const std::string& path : change.stillFetched) {
                const std::string earlier = Files::Join(options.patchFolder, path);
                if (files.contains(path) || !Files::Exists(earlier)) continue;
                files[path] = Files::Read(earlier);
                kept.push_back(path);
            }
            if (!kept.empty()) {
                patchReport += fmt::format("\nKept for clients of {} until the next pack: {}", change.fromVersion,
                                           fmt::join(kept, ", "));
            }
        } else {
            patchReport += "; there was no earlier patch there";
        }
        patch.emplace(options.patchFolder, XGameConfig::versionFileName, files);
    }
    const FileMap packageFiles = MakePackage(content);
    const Output package(options.packageFolder, "resources/" + sheetFile, packageFiles);

    package.Publish();
    if (patch) patch->Publish();
    fmt::print("Made the package in {}: {}\n", options.packageFolder, Measure(packageFiles));
    if (patch) fmt::print("{}\n", patchReport);
}

}  // namespace ringside
