#pragma once

#include <deque>
#include <map>
#include <memory>

#include "common/XProcessPack.h"
#include "engine/core/Text.h"
#include "engine/device/DeviceProfile.h"
#include "resources/XSheet/XAssetIndex.h"

namespace ringside {

/// The manifest of all that can be loaded by path: packs, loose files and scenes. The package has one built in; the
/// local copy that the updater writes takes its place entirely.
class XResourceSheet {
public:
    enum class XLocationType { Resource, Data, Streaming, Bundle };
    enum class XCacheType { None, InScene, AllTime };
    enum class XEntryType { None, Pack, File, Scene };
    enum class XPackType { None, P1, P2, P3 };
    enum class XCompressType { None, Zip };

    /// The part that the three kinds of entry share. `entryType` tells which of them it is.
    struct XEntry {
        XEntryType Type() const { return entryType; }

        XEntryType entryType = XEntryType::None;
        /// CRC-32 of the file as it is installed, after any unzipping.
        uint32_t checksum = 0;
        std::string name;
        /// Bytes to download.
        uint32_t size = 0;
        XLocationType locationType = XLocationType::Resource;
        XCacheType cacheType = XCacheType::None;
        XCompressType compressType = XCompressType::None;
        XPackType packType = XPackType::None;
    };

    struct XPack : XEntry {
        XPack() : XEntry{XEntryType::Pack} {}
        static void Describe(Class<XPack>& c);

        /// Its assets are plain built-in resources.
        bool Nobundle() const { return locationType == XLocationType::Resource; }

        /// The assets in it, with their extensions.
        std::vector<std::string> files;
        /// Every pack that it needs, directly or not.
        std::vector<std::string> dependencies;
    };

    struct XFile : XEntry {
        XFile() : XEntry{XEntryType::File} {}
        static void Describe(Class<XFile>& c);
    };

    struct XScene : XEntry {
        XScene() : XEntry{XEntryType::Scene} {}
        static void Describe(Class<XScene>& c);

        std::string bundleName;
    };

    /// A sheet as its file holds it.
    struct XSheetInfo {
        static void Describe(Class<XSheetInfo>& c);

        /// None for the text "null". Throws for text that is no sheet, and for a name that is not safe to use as a path
        /// in the data folder.
        static std::optional<XSheetInfo> Parse(std::string_view text);

        /// Throws when two scenes have one name, or any two of the packs and files.
        void RequireUniqueNames() const;

        std::vector<XPack> packs;
        std::vector<XFile> files;
        std::vector<XScene> scenes;
    };

    /// Where one asset is.
    struct XAssetInfo {
        XLocationType locationType = XLocationType::Resource;
        /// Empty for a loose file.
        std::string bundleName;
        /// With its extension.
        std::string fullName;
    };

    struct XEntryDiff {
        XEntryType entryType;
        /// Null when the entry is new.
        std::shared_ptr<const XEntry> local;
        std::shared_ptr<XEntry> remote;
    };

    template <class Entry>
    using Table = std::map<std::string, Entry, std::less<>>;

    static constexpr std::string_view name = XProcessPack::sheetFileName;

    // The updater's scratch files in the data folder, on which no entry may land.
    static constexpr std::string_view scratchSheetName = "fat.tmp";
    static constexpr std::string_view scratchSuffix = ".temp";

    static XResourceSheet& Instance() { return Service<XResourceSheet>(); }

    /// The local copy.
    static std::string ExtPath();
    /// The platform's folder on the update server; empty when it has none.
    static std::string GetPlatformFolder(Platform platform = DeviceProfile::Current().platform);
    static std::string GetLocalFileUrl(std::string_view path);

    /// Reads the local copy, or else the built-in one. False only when there is neither; a malformed one is logged.
    bool Initialize(bool loadFromResources = false);
    void Clearup();

    /// By a lower-case path without its extension. Pointers from this class last until the sheet changes.
    const XAssetInfo* Find(std::string_view key) const;

    const XPack* GetPack(std::string_view packName) const;
    const XFile* GetFile(std::string_view fileName) const;
    const XScene* GetScene(std::string_view sceneName) const;
    const Table<XPack>& GetPacks() const { return packs; }
    const Table<XFile>& GetFiles() const { return files; }
    const Table<XScene>& GetScenes() const { return scenes; }

    /// Registers an entry and its paths, which replace earlier ones. A name that is taken throws.
    void Add(XFile file);
    void Add(XPack pack);
    void Add(XScene scene);
    void AddFastIndex(std::string_view fullName, XAssetInfo info);

    /// For the updater: these change the tables, while `Find` goes on answering as before until `Initialize`.
    void Add(const XEntry& entry);
    void Remove(const XEntry& entry);

    /// Replaces the file whole, or throws. An empty path means the local copy.
    void Save(const std::string& path, bool pretty) const;
    static void DeleteLocal();

    /// What `newSheet` adds or changes: its packs, then its files, then its scenes. An update removes nothing.
    std::deque<XEntryDiff> GenerateSheetDiff(const XSheetInfo& newSheet) const;

    // For the asset build: the first list that holds the entry's name decides.
    using Names = std::vector<std::string>;
    static void SetupBundleCacheType(XEntry& entry, const Names& cacheInScene, const Names& cacheAllTime);
    static void SetupBundlePackageType(XEntry& entry, const Names& packageCatrgory1, const Names& packageCatrgory2,
                                       const Names& packageCatrgory3);

private:
    /// Reads a sheet's text into the empty tables, as `XSheetInfo::Parse` and the `Add`s would. False, with the tables
    /// in any state, for whatever it leaves to them, faults included.
    bool ReadDirectly(std::string_view text);

    Table<XPack> packs;
    Table<XFile> files;
    Table<XScene> scenes;
    XAssetIndex<XAssetInfo> fastIndexs;
};

}  // namespace ringside
