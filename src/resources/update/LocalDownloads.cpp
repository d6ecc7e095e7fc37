#include "resources/update/LocalDownloads.h"

#include "common/GLog.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/JsonMapper.h"
#include "resources/XBundleManager.h"
#include "resources/XSheet/XResourceSheet.h"

namespace ringside {
namespace {

using Sheet = XResourceSheet;

bool IsDamaged(const Sheet::XEntry& entry) {
    if (entry.locationType != Sheet::XLocationType::Data) return false;
    const bool isPack = entry.Type() == Sheet::XEntryType::Pack;
    const auto size =
        Files::SizeOf(Files::Join(isPack ? XBundleManager::dataBasePath() : Application::DataFolder(), entry.name));
    // The listed size is that of the download, which for an archive is not that of the file it holds.
    const bool isDamaged = !size || (entry.compressType == Sheet::XCompressType::None && *size != entry.size);
    if (isDamaged) GLog::LogWarning("UpdateResource: {0} is not whole and is fetched again.", entry.name);
    return isDamaged;
}

}  // namespace

void RemoveScratchFiles() {
    const std::string& data = Application::DataFolder();
    Files::Remove(Files::Join(data, Sheet::scratchSheetName));
    Files::Remove(Sheet::ExtPath() + std::string(Files::replacementSuffix));
    // No entry can be named so, nor land in the engine's own folder.
    const std::string local = Files::Join(Application::localFolderName, "");
    for (const std::string& name : Files::List(data)) {
        if (name.ends_with(Sheet::scratchSuffix) && !name.starts_with(local)) Files::Remove(Files::Join(data, name));
    }
}

bool UnlistDamagedDownloads() {
    if (!XProcessPack::CheckSheetOut()) return false;
    std::optional<Sheet::XSheetInfo> sheet;
    try {
        sheet = Sheet::XSheetInfo::Parse(Files::Read(Sheet::ExtPath()));
    } catch (const Error&) {
        // The sheet's own reading reports it.
        return false;
    }
    if (!sheet || std::erase_if(sheet->packs, IsDamaged) + std::erase_if(sheet->files, IsDamaged) == 0) return false;
    Files::Replace(Sheet::ExtPath(), ToJson(*sheet, true));
    return true;
}

}  // namespace ringside
