#include "common/XProcessPack.h"

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Text.h"

namespace ringside {

XProcessPack::XProcessPack() : OutCachePath(Files::Join(Application::DataFolder(), BundleZipName)) {
    if (const auto parts = Text::Split(Application::StreamingFolder(), "!"); parts.size() == 2) {
        PackPathPrefix = parts[1];
        PackPathPrefix.erase(0, PackPathPrefix.find_first_not_of("\\/!"));
    }
    try {
        Files::MakeFolders(OutCachePath);
    } catch (const FileError& error) {
        Log::Info("{}", error.what());
    }
}

bool XProcessPack::CheckSheetOut() {
    return Files::Exists(Files::Join(Instance().OutCachePath, sheetFileName));
}

}  // namespace ringside
