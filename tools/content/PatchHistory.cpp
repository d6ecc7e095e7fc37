/*
 * Compares a new patch with the one already published, to learn what a client has to download and
 * which earlier files it may still ask for. PatchOffer::Of turns a map of files into a version, a
 * sheet path and entries by path, and Published feeds it the few files that it needs from disk.
 * PatchChange sets two such offers side by side, and Describe puts the counts into words.
 */
#include "content/PatchHistory.h"

#include "common/XGameConfig.h"
#include "engine/core/Files.h"
#include "engine/core/JsonMapper.h"

namespace ringside {
namespace {

using Sheet = XResourceSheet;

const std::string sheetFile = fmt::format("{}.bytes", Sheet::name);

const std::string& At(const FileMap& files, const std::string& path) {
    const auto found = files.find(path);
    if (found == files.end()) throw Error("the patch lacks {}", path);
    return found->second;
}

}  // namespace

PatchOffer PatchOffer::Of(const FileMap& files, std::string_view platformFolder) {
    const std::string versionFile(XGameConfig::versionFileName);
    const auto document = FromJson<XGameConfig::VersionInfo>(At(files, versionFile), versionFile);
    if (!document) throw Error("{} holds no version", versionFile);
    const auto at = [&](std::string_view name) { return Files::Join(platformFolder, name); };
    const std::string plainSheet = at(sheetFile);
    const auto sheet = Sheet::XSheetInfo::Parse(At(files, plainSheet));
    if (!sheet) throw Error("{} holds no sheet", plainSheet);

    PatchOffer offer;
    offer.version = document->GetVersionCode();
    const uint32_t checksum = document->FatChecksumGroup.android;
    // A checksum of 77 gives the plain path with ".77" after it, so a sheet with another checksum
    // lies at another path. With 0 the plain sheet is the one measured.
    offer.sheetPath = checksum == 0 ? plainSheet : fmt::format("{}.{}", plainSheet, checksum);
    offer.sheetSize = At(files, offer.sheetPath).size();
    for (const Sheet::XPack& pack : sheet->packs) offer.entries[at("bundle/" + pack.name)] = {pack.checksum, pack.size};
    for (const Sheet::XFile& file : sheet->files) offer.entries[at(file.name)] = {file.checksum, file.size};
    return offer;
}

std::optional<PatchOffer> PatchOffer::Published(const std::string& folder, std::string_view platformFolder) {
    const std::string versionFile = Files::Join(folder, XGameConfig::versionFileName);
    if (!Files::Exists(versionFile)) return std::nullopt;
    // Only what the offer reads: the entries themselves may be large.
    const std::string plainSheet = Files::Join(platformFolder, sheetFile);
    try {
        const std::string version = Files::Read(versionFile);
        FileMap files = {{std::string(XGameConfig::versionFileName), version},
                         {plainSheet, Files::Read(Files::Join(folder, plainSheet))}};
        const auto document = FromJson<XGameConfig::VersionInfo>(version, versionFile);
        // Of measures the sheet at this path and throws when the map lacks it, so the zipped sheet
        // has to be loaded too.
        if (document && document->FatChecksumGroup.android != 0) {
            const std::string zipped = fmt::format("{}.{}", plainSheet, document->FatChecksumGroup.android);
            files[zipped] = Files::Read(Files::Join(folder, zipped));
        }
        // Has to stay inside the try: what Of throws over an incomplete patch then ends as a
        // warning and no offer.
        return Of(files, platformFolder);
    } catch (const Error& error) {
        Log::Warning("{}: the earlier patch cannot be read, so nothing of it is kept: {}", folder, error.what());
        return std::nullopt;
    }
}

PatchChange::PatchChange(const PatchOffer& before, const PatchOffer& after) : fromVersion(before.version) {
    // A sheet of 10 bytes at a new path, a changed entry of 50 and an added one of 20 make 80; an
    // entry with an equal checksum costs nothing, whatever its size.
    bytesToFetch = after.sheetPath == before.sheetPath ? 0 : after.sheetSize;
    for (const auto& [path, entry] : after.entries) {
        const auto old = before.entries.find(path);
        if (old != before.entries.end() && old->second.checksum == entry.checksum) continue;
        (old == before.entries.end() ? added : changed).push_back(path);
        bytesToFetch += entry.size;
    }
    // At an equal path the new sheet takes the place of the earlier one, which leaves nothing to
    // keep.
    if (after.sheetPath != before.sheetPath) stillFetched.push_back(before.sheetPath);
    for (const auto& [path, entry] : before.entries) {
        if (after.entries.contains(path)) continue;
        removed.push_back(path);
        stillFetched.push_back(path);
    }
}

std::string PatchChange::Describe() const {
    return fmt::format("entries against {}: {} added, {} changed, {} removed; a client of {} fetches {} bytes",
                       fromVersion, added.size(), changed.size(), removed.size(), fromVersion, bytesToFetch);
}

}  // namespace ringside
