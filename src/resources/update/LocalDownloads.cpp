/*
 * Keeps track of what downloads leave in the data folder. `ListScratchFiles` records the scratch
 * names of a queue in a list file, and the removal functions later delete what it names, so a
 * scratch file has to be listed before it can be cleaned up. The other half compares the local
 * sheet with the installed files: `FindDamagedDownloads` gives the names that fail, and
 * `UnlistDownloads` takes names out of the sheet, after which a sheet diff sees those entries as
 * new.
 */
#include "resources/update/LocalDownloads.h"

#include "common/GLog.h"
#include "common/XProcessPack.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/JsonMapper.h"
#include "engine/core/Text.h"
#include "resources/XBundleManager.h"

namespace ringside {
namespace {

using Sheet = XResourceSheet;

/// In the sheet's folder, which no entry may name.
constexpr std::string_view scratchListName = "scratch";

std::string ScratchListPath() {
    return Files::Join(XProcessPack::Instance().OutCachePath, scratchListName);
}

// No sheet, an unreadable one and the text `null` all come back as none, and both callers then
// leave everything as it is.
std::optional<Sheet::XSheetInfo> ReadLocalSheet() {
    if (!XProcessPack::CheckSheetOut()) return std::nullopt;
    try {
        return Sheet::XSheetInfo::Parse(Files::Read(Sheet::ExtPath()));
    } catch (const Error&) {
        // The sheet's own reading reports it.
        return std::nullopt;
    }
}

// Judges by presence and size, without reading the content. A plain file listed with 500 bytes
// that has 300 is damaged; a zipped entry with the same numbers is not.
bool IsDamaged(const Sheet::XEntry& entry) {
    if (entry.locationType != Sheet::XLocationType::Data) return false;
    const auto size = Files::SizeOf(InstallPathOf(entry));
    // The listed size is that of the download, which for an archive is not that of the file it holds.
    return !size || (entry.compressType == Sheet::XCompressType::None && *size != entry.size);
}

}  // namespace

std::string InstallPathOf(const Sheet::XEntry& entry) {
    const bool isPack = entry.Type() == Sheet::XEntryType::Pack;
    return Files::Join(isPack ? XBundleManager::dataBasePath() : Application::DataFolder(), entry.name);
}

void ListScratchFiles(const std::deque<Sheet::XEntryDiff>& queue) {
    const std::string& data = Application::DataFolder();
    // What an earlier list still names has not been removed yet, and stays listed until it is.
    const std::string listPath = ScratchListPath();
    std::string list = Files::Exists(listPath) ? Files::Read(listPath) : "";
    for (const Sheet::XEntryDiff& diff : queue) {
        if (diff.entryType == Sheet::XEntryType::Scene) continue;
        const std::string download = InstallPathOf(*diff.remote) + std::string(Sheet::scratchSuffix);
        if (!download.starts_with(Files::Join(data, ""))) continue;
        // Stores the path relative to the data folder. With `/d` and `/d/a.ab.temp`, 2 + 1
        // characters are cut and `a.ab.temp` is left.
        list += download.substr(data.size() + (data.ends_with('/') ? 0 : 1)) + "\n";
    }
    Files::Replace(listPath, list);
}

void RemoveScratchFiles() {
    Files::Remove(Files::Join(Application::DataFolder(), Sheet::scratchSheetName));
    Files::Remove(Sheet::ExtPath() + std::string(Files::replacementSuffix));
    RemoveListedScratchFiles();
}

void RemoveListedScratchFiles() {
    const std::string& data = Application::DataFolder();
    const std::string listPath = ScratchListPath();
    if (!Files::Exists(listPath)) return;
    for (const std::string& name : Text::Split(Files::Read(listPath), "\n")) {
        // Only what the list can have named: a download's scratch name inside the data folder.
        if (!Files::StaysInside(name) || !name.ends_with(Sheet::scratchSuffix)) continue;
        const std::string download = Files::Join(data, name);
        Files::Remove(download + std::string(Sheet::scratchSuffix));
        Files::Remove(download);
    }
    // The list goes last, so that a run broken off earlier still finds it and can start over.
    Files::Remove(listPath);
}

std::vector<std::string> FindDamagedDownloads() {
    std::vector<std::string> damaged;
    const std::optional<Sheet::XSheetInfo> sheet = ReadLocalSheet();
    if (!sheet) return damaged;
    for (const Sheet::XPack& pack : sheet->packs) {
        if (IsDamaged(pack)) damaged.push_back(pack.name);
    }
    for (const Sheet::XFile& file : sheet->files) {
        if (IsDamaged(file)) damaged.push_back(file.name);
    }
    for (const std::string& name : damaged) {
        GLog::LogWarning("UpdateResource: {0} is not whole and is fetched again.", name);
    }
    return damaged;
}

void UnlistDownloads(const std::vector<std::string>& names) {
    std::optional<Sheet::XSheetInfo> sheet = ReadLocalSheet();
    if (!sheet) return;
    const auto isNamed = [&](const Sheet::XEntry& entry) {
        return entry.locationType == Sheet::XLocationType::Data && std::ranges::count(names, entry.name) > 0;
    };
    // The sum makes both erasures run, where `||` would skip the files once a pack was erased.
    // When nothing matches, the sheet is not rewritten.
    if (std::erase_if(sheet->packs, isNamed) + std::erase_if(sheet->files, isNamed) == 0) return;
    Files::Replace(Sheet::ExtPath(), ToJson(*sheet, true));
}

}  // namespace ringside
