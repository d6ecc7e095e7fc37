#pragma once

#include "common/XGameConfig.h"
#include "engine/core/Task.h"
#include "resources/XSheet/XResourceSheet.h"

namespace ringside {

/// The hot update that runs at every start, before the scripts: it settles which version is installed, asks the update
/// server for its own, and then does nothing, brings the resources up to date, or sends the player to the store.
///
/// A kill, a failed write or a full disk at any moment is safe. A downloaded file is unlisted and the sheet saved
/// before the file is replaced, and it is listed again once the new one has its name; the version is stored last. The
/// next start removes what was left half done and fetches just what is missing.
class XUpdater {
public:
    enum class Stage {
        None,
        LocalVersion,
        FetchVersion,
        FetchFat,
        CheckChange,
        DownloadRes,
        DownloadApk,
        ExternalRes,
        FetchNews,
        CheckDataIntegrity,
        Finish,
        DiskFull,
        LagNet,
        Unknow,
    };

    enum class UpdateFlag { None, Game, Resource };

    /// Hears each stage, with its progress from 0 to 1 and a message.
    using Callback = Delegate<void(Stage, float, std::string)>;

    /// For the version request, in seconds.
    static constexpr int TIMEOUT = 10;
    /// The failures of one entry after which the player is asked.
    static constexpr int MAX_RETRY_ENTRY_COUNT = 2;

    static XUpdater& Instance() { return Service<XUpdater>(); }

    /// The whole update. The last stage is `Finish`, also after a failure, unless a new package is needed.
    static Task<> DoUpdate(Callback progressCallback);

    // Its steps.
    static void FetchLocalVersion();
    static Task<> DoCheckUpdate(std::string url, Callback callback);
    static Task<> UpdateResource(Callback callback);
    static void UpdateGame(const Callback& callback);

    /// Where a pack or a file is installed. Makes its folder.
    static std::string GetResourceFullPath(const XResourceSheet::XEntry& entry);

    /// The server's version document, once one has been read.
    std::optional<XGameConfig::VersionInfo> NewVersion;
    UpdateFlag updateFlag = UpdateFlag::None;

    /// Set by whoever can show the version, such as "49.1".
    Delegate<void(std::string)> showVersion;

    /// False once the update has found that the data folder refuses to be written. The game then starts on what it
    /// has, and whoever shows the boot may tell the player that progress cannot be saved.
    bool isDataFolderWritable = true;
    void NoteUnwritable() { isDataFolderWritable = false; }

private:
    static UpdateFlag CompareVersion(const XGameConfig::VersionInfo& newVersion);
    static void ReadVersionDocument(const std::string& body);
    static void SaveLocalVersion(int versionCode);
};

}  // namespace ringside
