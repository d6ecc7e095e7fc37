/*
 * Reads the list of packs, files and scenes and answers where an asset is. Initialize empties
 * everything, then fills one table per kind and, from files and pack members, the index that Find
 * searches by path without extension. An update compares a newer sheet through GenerateSheetDiff,
 * changes entries with the public Add and Remove, and writes the tables out with Save. Those two
 * change the tables alone, so Find goes on answering from the index as it was last filled.
 */
#include "resources/XSheet/XResourceSheet.h"

#include "common/GLog.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"

namespace ringside {
namespace {

using Sheet = XResourceSheet;

// A sheet put out by XProcessPack goes before the built-in one. With neither, the text is empty
// and Initialize returns false.
std::string ReadSheetText() {
    if (XProcessPack::CheckSheetOut()) return Files::Read(Sheet::ExtPath());
    const auto builtIn = Assets::Load<TextAsset>(Sheet::name);
    return builtIn ? std::move(builtIn->bytes) : "";
}

template <class Entry>
const Entry* FindIn(const Sheet::Table<Entry>& table, std::string_view name) {
    const auto found = table.find(name);
    return found == table.end() ? nullptr : &found->second;
}

template <class Entry>
const Entry& Insert(Sheet::Table<Entry>& table, Entry entry) {
    // With a hint, try_emplace returns only the place and not whether it inserted, so an unchanged
    // size is what reveals a duplicate. The entry already there is left as it was.
    const size_t before = table.size();
    // Sheets are written sorted, so the hint is nearly always right.
    const auto place = table.try_emplace(table.end(), entry.name);
    if (table.size() == before) throw Error("the sheet lists \"{}\" twice", entry.name);
    return place->second = std::move(entry);
}

template <class Entry>
std::vector<Entry> EntriesOf(const Sheet::Table<Entry>& table) {
    std::vector<Entry> entries;
    for (const auto& [name, entry] : table) entries.push_back(entry);
    return entries;
}

/// Queues each of `remote` that is new, or differs in the member `compared`.
template <class Entry, class Member>
void QueueChanges(const Sheet::Table<Entry>& table, const std::vector<Entry>& remote, Member compared,
                  std::deque<Sheet::XEntryDiff>& queue) {
    for (const Entry& entry : remote) {
        const Entry* local = FindIn(table, entry.name);
        // An entry found only in the local table is never queued, as the loop runs over the remote
        // ones.
        if (local && local->*compared == entry.*compared) continue;
        // Both sides are copies, so the queue stays valid while the tables are changed. A new
        // entry has null as its local side.
        queue.push_back(
            {entry.entryType, local ? std::make_shared<Entry>(*local) : nullptr, std::make_shared<Entry>(entry)});
    }
}

bool Lists(const Sheet::Names& names, const Sheet::XEntry& entry) {
    return std::ranges::count(names, entry.name) > 0;
}

}  // namespace

std::string Sheet::ExtPath() {
    return Files::Join(XProcessPack::Instance().OutCachePath, name);
}

std::string Sheet::GetPlatformFolder(Platform platform) {
    switch (platform) {
        case Platform::Android: return "Android";
        case Platform::iOS: return "iOS";
        case Platform::OSXPlayer: return "StandaloneOSX";
        case Platform::WindowsPlayer: return "StandaloneWindows";
        default: return "";
    }
}

std::string Sheet::GetLocalFileUrl(std::string_view path) {
    const Platform platform = DeviceProfile::Current().platform;
    const bool isWindows = platform == Platform::WindowsPlayer || platform == Platform::WindowsEditor;
    return fmt::format("{}{}", isWindows ? "file:///" : "file://", path);
}

bool Sheet::Initialize(bool /*loadFromResources*/) {
    Clearup();
    try {
        const std::string text = ReadSheetText();
        GLog::Log("XResourceSheet file length {0}", text.size());
        if (text.empty()) return false;
        // Whatever an unsuccessful direct read has added must go before the second reader starts,
        // because Insert throws on a name that is already there.
        if (ReadDirectly(text)) return true;

        // The document reader says what is wrong, if anything.
        Clearup();
        std::optional<XSheetInfo> info = XSheetInfo::Parse(text);
        if (!info) throw Error("the sheet is null");
        // Only a starting size, since a pack can add many members. For 10 files and 20 packs it
        // asks for 60 slots and gets 64, enough for 32 keys before the index grows.
        fastIndexs.Reserve(info->files.size() + info->packs.size(), 0);
        for (XFile& file : info->files) Add(std::move(file));
        for (XPack& pack : info->packs) Add(std::move(pack));
        for (XScene& scene : info->scenes) Add(std::move(scene));
    } catch (const Error& error) {
        GLog::LogWarning("{0}", error.what());
        GLog::LogError("XSheet.cs parse sheet failed");
    }
    return true;
}

void Sheet::Clearup() {
    packs.clear();
    files.clear();
    scenes.clear();
    fastIndexs.Clear();
}

const Sheet::XAssetInfo* Sheet::Find(std::string_view key) const {
    return fastIndexs.Find(key);
}

const Sheet::XPack* Sheet::GetPack(std::string_view packName) const {
    return FindIn(packs, packName);
}

const Sheet::XFile* Sheet::GetFile(std::string_view fileName) const {
    return FindIn(files, fileName);
}

const Sheet::XScene* Sheet::GetScene(std::string_view sceneName) const {
    return FindIn(scenes, sceneName);
}

void Sheet::Add(XFile file) {
    const XFile& added = Insert(files, std::move(file));
    // Reads from `added` because `file` has been moved from. The empty string stands where a pack
    // member has its pack's name.
    AddFastIndex(added.name, {added.locationType, "", added.name});
}

void Sheet::Add(XPack pack) {
    const XPack& added = Insert(packs, std::move(pack));
    // Members of a pack without a bundle are marked as built-in resources, so XRes loads them
    // through Assets and not through the bundle manager.
    const XLocationType location = added.Nobundle() ? XLocationType::Resource : XLocationType::Bundle;
    for (const std::string& member : added.files) AddFastIndex(member, {location, added.name, member});
}

void Sheet::Add(XScene scene) {
    Insert(scenes, std::move(scene));
}

void Sheet::AddFastIndex(std::string_view fullName, XAssetInfo info) {
    // "ui/login.png" is found as "ui/login". Names that differ only in extension share that key,
    // and the one added last wins.
    fastIndexs.Set(Files::WithoutExtension(fullName), std::move(info));
}

// `entryType` must match the real type of the entry, as the casts rely on it. Insert throws if the
// name is listed, so replacing an entry takes a Remove first.
void Sheet::Add(const XEntry& entry) {
    if (entry.entryType == XEntryType::Pack) Insert(packs, static_cast<const XPack&>(entry));
    if (entry.entryType == XEntryType::File) Insert(files, static_cast<const XFile&>(entry));
    if (entry.entryType == XEntryType::Scene) Insert(scenes, static_cast<const XScene&>(entry));
}

void Sheet::Remove(const XEntry& entry) {
    // The entry may be the very one that goes.
    const XEntryType type = entry.entryType;
    if (type == XEntryType::Pack) packs.erase(entry.name);
    if (type == XEntryType::File) files.erase(entry.name);
    if (type == XEntryType::Scene) scenes.erase(entry.name);
}

void Sheet::Save(const std::string& path, bool pretty) const {
    const XSheetInfo info{EntriesOf(packs), EntriesOf(files), EntriesOf(scenes)};
    Files::Replace(path.empty() ? ExtPath() : path, ToJson(info, pretty));
}

void Sheet::DeleteLocal() {
    Files::Remove(Files::Join(Application::DataFolder(), name));
    Files::Remove(ExtPath());
}

std::deque<Sheet::XEntryDiff> Sheet::GenerateSheetDiff(const XSheetInfo& newSheet) const {
    std::deque<XEntryDiff> queue;
    QueueChanges(packs, newSheet.packs, &XPack::checksum, queue);
    QueueChanges(files, newSheet.files, &XFile::checksum, queue);
    // Scenes are compared by the bundle they are in; a change to the bundle's content shows up in
    // its pack's checksum.
    QueueChanges(scenes, newSheet.scenes, &XScene::bundleName, queue);
    return queue;
}

void Sheet::SetupBundleCacheType(XEntry& entry, const Names& cacheInScene, const Names& cacheAllTime) {
    // An entry in both lists becomes InScene, and one in neither keeps the type it has.
    if (Lists(cacheInScene, entry)) {
        entry.cacheType = XCacheType::InScene;
    } else if (Lists(cacheAllTime, entry)) {
        entry.cacheType = XCacheType::AllTime;
    }
}

void Sheet::SetupBundlePackageType(XEntry& entry, const Names& packageCatrgory1, const Names& packageCatrgory2,
                                   const Names& packageCatrgory3) {
    // The first category that lists the entry wins, and an entry in none keeps its type.
    if (Lists(packageCatrgory1, entry)) {
        entry.packType = XPackType::P1;
    } else if (Lists(packageCatrgory2, entry)) {
        entry.packType = XPackType::P2;
    } else if (Lists(packageCatrgory3, entry)) {
        entry.packType = XPackType::P3;
    }
}

}  // namespace ringside
