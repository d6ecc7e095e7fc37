#pragma once

#include "engine/core/Files.h"
#include "engine/core/JsonMapper.h"
#include "resources/XSheet/XResourceSheet.h"

namespace ringside {

/// A sheet read from `text` by the document reader and registered entry by entry, which is how a sheet was read before
/// it had a reader of its own. Gives the message of the fault that stopped it, or nothing.
inline std::string ReadThroughDocument(std::string_view text, XResourceSheet& sheet) {
    try {
        std::optional<XResourceSheet::XSheetInfo> info = XResourceSheet::XSheetInfo::Parse(text);
        if (!info) return "the sheet is null";
        for (XResourceSheet::XFile& file : info->files) sheet.Add(std::move(file));
        for (XResourceSheet::XPack& pack : info->packs) sheet.Add(std::move(pack));
        for (XResourceSheet::XScene& scene : info->scenes) sheet.Add(std::move(scene));
        return "";
    } catch (const Error& error) {
        return error.what();
    }
}

/// All that a sheet holds: each entry, and where each path of its files and packs leads.
inline std::string SheetContents(const XResourceSheet& sheet) {
    std::string contents;
    const auto lookUp = [&](std::string_view path) {
        const std::string_view key = Files::WithoutExtension(path);
        const XResourceSheet::XAssetInfo* info = sheet.Find(key);
        contents +=
            info ? fmt::format("{} -> {} {} {}\n", key, EnumName(info->locationType), info->bundleName, info->fullName)
                 : fmt::format("{} -> none\n", key);
    };
    for (const auto& [name, pack] : sheet.GetPacks()) {
        contents += ToJson(pack) + '\n';
        for (const std::string& member : pack.files) lookUp(member);
    }
    for (const auto& [name, file] : sheet.GetFiles()) {
        contents += ToJson(file) + '\n';
        lookUp(file.name);
    }
    for (const auto& [name, scene] : sheet.GetScenes()) contents += ToJson(scene) + '\n';
    return contents;
}

}  // namespace ringside
