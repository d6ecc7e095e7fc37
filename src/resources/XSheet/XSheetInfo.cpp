// The sheet's file format.

#include <set>

#include "common/XPrefs.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/JsonMapper.h"
#include "resources/XSheet/XResourceSheet.h"

namespace ringside {
namespace {

using Sheet = XResourceSheet;

template <class Entry>
void DescribeEntry(Class<Entry>& c) {
    c.Field("checksum", &Entry::checksum)
        .Field("name", &Entry::name)
        .Field("size", &Entry::size)
        .Field("locationType", &Entry::locationType)
        .Field("cacheType", &Entry::cacheType)
        .Field("compressType", &Entry::compressType)
        .Field("packType", &Entry::packType);
}

/// Whether a download of that name would land on something that the client keeps in the data folder for itself.
bool IsReserved(std::string_view name) {
    constexpr std::string_view own[] = {XPrefs::fileName, XProcessPack::BundleZipName, Sheet::name,
                                        Sheet::scratchSheetName, Application::localFolderName};
    // Some file systems ignore letter case.
    std::string top = Text::ToLower(name.substr(0, name.find('/')));
    if (top.ends_with(Files::replacementSuffix)) top.resize(top.size() - Files::replacementSuffix.size());
    return std::ranges::count(own, top) > 0 || Text::ToLower(Files::ExtensionOf(name)) == Sheet::scratchSuffix;
}

template <class Entry>
void RequireSafeNames(const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) {
        if (!Files::StaysInside(entry.name) || IsReserved(entry.name)) {
            throw Error("\"{}\" cannot be the name of a resource", entry.name);
        }
    }
}

template <class Entry>
void RequireUnique(const std::vector<Entry>& entries, std::set<std::string_view>& seen) {
    for (const Entry& entry : entries) {
        if (!seen.insert(entry.name).second) throw Error("the sheet lists \"{}\" twice", entry.name);
    }
}

}  // namespace

void Sheet::XPack::Describe(Class<XPack>& c) {
    DescribeEntry(c.Field("files", &XPack::files).Field("dependencies", &XPack::dependencies));
}

void Sheet::XFile::Describe(Class<XFile>& c) {
    DescribeEntry(c);
}

void Sheet::XScene::Describe(Class<XScene>& c) {
    DescribeEntry(c.Field("bundleName", &XScene::bundleName));
}

void Sheet::XSheetInfo::Describe(Class<XSheetInfo>& c) {
    c.Field("packs", &XSheetInfo::packs).Field("files", &XSheetInfo::files).Field("scenes", &XSheetInfo::scenes);
}

std::optional<Sheet::XSheetInfo> Sheet::XSheetInfo::Parse(std::string_view text) {
    std::optional<XSheetInfo> info = FromJson<XSheetInfo>(text, name);
    if (info) {
        RequireSafeNames(info->packs);
        RequireSafeNames(info->files);
    }
    return info;
}

void Sheet::XSheetInfo::RequireUniqueNames() const {
    // Packs and files are installed in the same folder.
    std::set<std::string_view> paths, sceneNames;
    RequireUnique(packs, paths);
    RequireUnique(files, paths);
    RequireUnique(scenes, sceneNames);
}

}  // namespace ringside
