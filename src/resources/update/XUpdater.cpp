/*
 * Brings the game up to date at its start. `DoUpdate` settles the local version, compares it with
 * the server's version document, and then either offers the store page, downloads resources or
 * goes straight on. The steps share state through `Instance()`, where the check leaves
 * `updateFlag` and `NewVersion`, and through the running version in `XGameConfig`. The local
 * version must be settled before the check, because `CompareVersion` reads the sub version that
 * `FetchLocalVersion` may have raised.
 */
#include "resources/update/XUpdater.h"

#include "common/GLog.h"
#include "common/XCoroutine.h"
#include "common/XPreBreakingWindow.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/JsonMapper.h"
#include "engine/device/KeyValueStore.h"
#include "engine/device/UrlOpener.h"
#include "engine/net/Http.h"
#include "resources/XRes.h"
#include "resources/update/LocalDownloads.h"
#include "resources/update/RemoteSheet.h"
#include "resources/update/ResourceDownload.h"

namespace ringside {
namespace {

using VersionInfo = XGameConfig::VersionInfo;

constexpr const char* versionKey = "Version";
constexpr double noNetworkDelay = 2.5;
/// A version document is a few hundred bytes.
constexpr uint64_t maxVersionBytes = 64 << 10;

void OpenStorePage(const VersionInfo& version) {
    const Platform platform = DeviceProfile::Current().platform;
    const std::string url = platform == Platform::Android ? version.ApkUrl
                            : platform == Platform::iOS   ? version.IpaUrl
                                                          : "";
    // On other platforms the address is empty and nothing opens.
    if (!url.empty()) UrlOpener::Open(url);
}

}  // namespace

Task<> XUpdater::DoUpdate(Callback progressCallback) {
    const std::string url = XGameConfig::MakeVersionRequestUrl();
    Log::Info("DoUpdate {}", url);
    // A data folder that cannot be written is reported, and the game still starts.
    Tolerating(RemoveScratchFiles);
    Tolerating(FetchLocalVersion);
    progressCallback(Stage::LocalVersion, 0, "");

    co_await XCoroutine::Run(DoCheckUpdate(url, progressCallback));
    co_await XCoroutine::Run(XRes::Initialize());

    // A new game version ends the update here, without `Finish`; the dialog decides what follows.
    if (Instance().updateFlag == UpdateFlag::Game) co_return UpdateGame(progressCallback);
    if (Instance().updateFlag == UpdateFlag::Resource) co_await XCoroutine::Run(UpdateResource(progressCallback));
    progressCallback(Stage::Finish, 0, "");
}

void XUpdater::FetchLocalVersion() {
    // A reference, so the assignment below changes the version that `CompareVersion` reads later.
    VersionInfo& running = XGameConfig::Instance().version;
    const VersionInfo stored(Service<KeyValueStore>().GetInt(versionKey));
    Instance().showVersion((stored.GetVersionCode() > 0 ? stored : running).GetShortVersion());

    // Downloads are kept only for the same main version and a sub version no older than the
    // built-in one. With 3.5 built in, a stored 3.8 makes the running version 3.8, while a stored
    // 3.2 or 2.9 leads to the deletion below.
    if (stored.MainVersion == running.MainVersion && stored.SubVersion >= running.SubVersion) {
        const std::vector<std::string> damaged = FindDamagedDownloads();
        if (damaged.empty()) {
            running.SubVersion = stored.SubVersion;
            return;
        }
        // The comparison starts again from the built-in version, so that the next update fetches what is unlisted.
        // It is stored first: a stop before the sheet is saved leaves the damage for the next start to find again.
        Instance().showVersion(running.GetShortVersion());
        SaveLocalVersion(running.GetVersionCode());
        return UnlistDownloads(damaged);
    }
    // What was downloaded belongs to another package.
    XResourceSheet::DeleteLocal();
    // Stored after the deletion: a stop between the two leaves the old version in the store, so
    // the next start deletes again. The other way round, leftover downloads would pass as
    // belonging to this package.
    SaveLocalVersion(running.GetVersionCode());
}

Task<> XUpdater::DoCheckUpdate(std::string url, Callback callback) {
    // Reset first, so that a check that fails on the network or on a malformed document leaves no
    // update to run.
    Instance().updateFlag = UpdateFlag::None;
    callback(Stage::FetchVersion, 0.1f, "");

    const HttpResponse response =
        co_await Http::Send({.url = url, .timeout = TIMEOUT, .maxBytes = maxVersionBytes, .httpsOnly = true});
    if (const std::string error = response.GetError(); !error.empty()) {
        Log::Error("{}", error);
        // Without a network the game goes on with the resources it has: they are initialized
        // before the delay, and `LagNet` is reported after it.
        co_await XCoroutine::Run(XRes::Initialize());
        co_await Seconds(noNetworkDelay);
        co_return callback(Stage::LagNet, 0, "网络错误（Net Error）");
    }

    callback(Stage::FetchVersion, 0.5f, "");
    co_await NextFrame();
    ReadVersionDocument(response.body);
    callback(Stage::FetchVersion, 0.5f, "");
}

void XUpdater::ReadVersionDocument(const std::string& body) {
    Log::Info("{}", body);
    std::optional<VersionInfo> version;
    try {
        version = FromJson<VersionInfo>(body, XGameConfig::versionFileName);
    } catch (const ContentError& error) {
        GLog::LogWarning("{0}", error.what());
    }
    // A sub version out of its range would be stored as another main version.
    if (!version || version->SubVersion < 0 || version->SubVersion >= VersionInfo::subVersionsPerMain) {
        // Returns with `updateFlag` still `None` and `NewVersion` untouched.
        return GLog::LogError("Updater.CheckUpdate failed. {0}", body);
    }

    version->versionJson = body;
    Log::Info("Updater get new version info: {0} Main({1}) Sub({2})", version->GetVersion(), version->MainVersion,
              version->SubVersion);
    // The comparison comes before the move, which empties `version`. A flag other than `None`
    // therefore goes together with a `NewVersion`, on which the later calls of `value()` rely.
    Instance().updateFlag = CompareVersion(*version);
    Instance().NewVersion = std::move(version);
}

XUpdater::UpdateFlag XUpdater::CompareVersion(const VersionInfo& newVersion) {
    const VersionInfo& running = XGameConfig::Instance().version;
    // Widened before the multiplication, since a large main version from the server could overflow
    // an `int`.
    GLog::Log("VesrionCompare: cur({0}.{1}) new({2}.{3})", int64_t{running.MainVersion} * 100, running.SubVersion,
              int64_t{newVersion.MainVersion} * 100, newVersion.SubVersion);
    // The main version decides first. Against a running 3.5, 4.0 gives `Game`, 3.6 gives
    // `Resource`, and 3.5, 3.4 or 2.9 give `None`.
    if (newVersion.MainVersion > running.MainVersion) return UpdateFlag::Game;
    const bool isNewer = newVersion.MainVersion == running.MainVersion && newVersion.SubVersion > running.SubVersion;
    return isNewer ? UpdateFlag::Resource : UpdateFlag::None;
}

Task<> XUpdater::UpdateResource(Callback callback) {
    // A copy, which stays the same across the suspensions below.
    const VersionInfo target = Instance().NewVersion.value();
    const std::string root = fmt::format("{0}{1}/", target.ResRoot, XResourceSheet::GetPlatformFolder());
    const auto download = New<ResourceDownload>(root, callback);

    const auto sheet = co_await FetchRemoteSheet(root, target.FatChecksumGroup.android, callback);
    if (sheet) {
        const auto outcome = co_await download->Run(XResourceSheet::Instance().GenerateSheetDiff(*sheet));
        // `Run` has already reported `DiskFull` or `Unknow`, and the closing progress below would
        // cover that.
        if (outcome == ResourceDownload::Outcome::Aborted) co_return;
        // The version is raised only when every entry is in place and the number has been stored.
        // After `GivenUp` the old number stays, so the next start again finds the server's version
        // newer.
        if (outcome == ResourceDownload::Outcome::Complete &&
            Tolerating([&] { SaveLocalVersion(target.GetVersionCode()); })) {
            XGameConfig::Instance().version.SubVersion = target.SubVersion;
            Instance().showVersion(target.GetShortVersion());
        }
    }

    // Reached also when the sheet could not be had or the download was given up.
    co_await XCoroutine::Run(XRes::Initialize());
    callback(Stage::DownloadRes, 1, "");
    co_await NextFrame();
}

void XUpdater::UpdateGame(const Callback& callback) {
    GLog::Log("Updater.UpdateGame");
    callback(Stage::DownloadApk, 1, "");
    const Ref<XPreBreakingWindow> dialog = XPreBreakingWindow::ShowBreakingWindow();
    if (!dialog) return;
    // The buttons are pressed after this function has returned, so the handlers capture nothing
    // and read `NewVersion` from the instance.
    dialog->ShowBreackingInfo(
        "提示", "发现新版本, 是否更新?", "确定", "取消", [] { OpenStorePage(Instance().NewVersion.value()); },
        [] { Application::Quit(); });
}

std::string XUpdater::GetResourceFullPath(const XResourceSheet::XEntry& entry) {
    std::string path = InstallPathOf(entry);
    // The scratch files lie beside the final path, so the folder must exist before the download
    // begins, not just before the rename.
    Files::MakeFolders(std::string(Files::FolderOf(path)));
    return path;
}

void XUpdater::SaveLocalVersion(int versionCode) {
    KeyValueStore& store = Service<KeyValueStore>();
    store.SetInt(versionKey, versionCode);
    // Flushed at once, because callers order this write against changes to the local sheet.
    store.Flush();
}

}  // namespace ringside
