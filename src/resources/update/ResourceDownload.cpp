#include "resources/update/ResourceDownload.h"

#include "common/GLog.h"
#include "common/Hashes.h"
#include "common/XPreBreakingWindow.h"
#include "engine/assets/Zip.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/net/Http.h"
#include "engine/scene/SceneObject.h"

namespace ringside {
namespace {

using Sheet = XResourceSheet;
using Stage = XUpdater::Stage;

constexpr size_t unzipBufferBytes = 1232896;
constexpr double bytesPerMegabyte = 1048576;
/// On a metered network, a smaller download begins without asking.
constexpr double promptMegabytes = 3;
// The sample's archives unpack to less than six times their size.
constexpr uint64_t unpackRatio = 64;
constexpr uint64_t maxUnpackedBytes = uint64_t{512} << 20;

std::string ScratchFor(const std::string& path) {
    return path + std::string(Sheet::scratchSuffix);
}

/// The update cannot go on, for the reason that has been logged.
class Stopped : public Error {
public:
    explicit Stopped(FileError::Kind kind) : Error("the update has stopped"), kind(kind) {}

    FileError::Kind kind;
};

FileError::Kind KindOf(const Error& error) {
    const auto* fileError = dynamic_cast<const FileError*>(&error);
    return fileError ? fileError->GetKind() : FileError::Kind::Other;
}

/// One step of putting an entry in place. A file that cannot be read or written there stops the update.
template <class Step>
void Installing(const Sheet::XEntry& entry, Step&& step) {
    try {
        step();
    } catch (const FileError& error) {
        GLog::LogError("UpdateResource: {0} install failed, reason : {1} .", entry.name, error.what());
        throw Stopped(error.GetKind());
    }
}

void Record(Sheet::XEntry& entry) {
    entry.packType = Sheet::XPackType::None;
    Sheet& sheet = Sheet::Instance();
    sheet.Remove(entry);
    sheet.Add(entry);
    sheet.Save("", true);
}

bool IsListedAsDownloaded(const Sheet::XEntry& entry) {
    const Sheet& sheet = Sheet::Instance();
    const Sheet::XEntry* listed = entry.Type() == Sheet::XEntryType::Pack
                                      ? static_cast<const Sheet::XEntry*>(sheet.GetPack(entry.name))
                                      : sheet.GetFile(entry.name);
    return listed && listed->locationType == Sheet::XLocationType::Data;
}

/// Whatever moment ends the program, each entry that the saved sheet lists as downloaded has its checksum on disk: an
/// entry is unlisted before its file changes, and listed again once the new file has its name.
void Install(Sheet::XEntry& entry, const std::string& verified, const std::string& path, const std::string& archive) {
    File(verified, File::Mode::Read).Sync();
    // Of no more use, and its room may be what the sheet needs.
    if (verified != archive) Files::Remove(archive);
    if (IsListedAsDownloaded(entry)) {
        Sheet::Instance().Remove(entry);
        Sheet::Instance().Save("", true);
    }
    Files::Rename(verified, path);
    entry.locationType = Sheet::XLocationType::Data;
    Record(entry);
}

bool HasChecksum(const Sheet::XEntry& entry, const std::string& file) {
    const uint32_t computed = file.empty() ? 0 : Hashes::ComputeFileChecksum(file);
    if (!file.empty() && computed == entry.checksum) return true;
    GLog::LogError("UpdateResource: {0} checksum error {1} : {2} .", entry.name, entry.checksum, computed);
    return false;
}

/// Removes what a try at one entry leaves behind, however that ends.
struct Leftovers {
    ~Leftovers() {
        Tolerating([&] {
            Files::Remove(download);
            Files::Remove(ScratchFor(download));
        });
    }
    std::string download;
};

}  // namespace

uint64_t UnpackedBound(uint64_t packedBytes) {
    return std::min(packedBytes * unpackRatio, maxUnpackedBytes);
}

void ExtractToFile(const ZipReader& archive, size_t entry, const std::string& path, uint64_t& room) {
    File file(path, File::Mode::Write);
    const auto take = [&](std::string_view block) {
        if (block.size() > room) throw Error("{} unpacks to more than an archive of its size may", path);
        room -= block.size();
        file.Write(block);
    };
    archive.Extract(entry, take, unzipBufferBytes);
}

ResourceDownload::ResourceDownload(std::string root, XUpdater::Callback callback)
    : _root(std::move(root)),
      _callback(std::move(callback)),
      _downloader([percent = _percent](int reached) { *percent = reached; }) {
    _downloader.notifyDelta = 5;
}

Task<ResourceDownload::Outcome> ResourceDownload::Run(Queue queue) {
    if (queue.empty()) {
        GLog::Log("UpdateResource: nothing to update!");
        co_return Outcome::Complete;
    }

    for (const Sheet::XEntryDiff& diff : queue) totalByte += diff.remote->size;
    _callback(Stage::DownloadRes, 0, fmt::format("{0:.2f}M", TotalMegabytes()));
    GLog::Log("Updater.UpdateResource: start update download count({0}) total({1}KB)", queue.size(), totalByte / 1024);
    Outcome outcome = co_await AskAboutSize() ? Outcome::Complete : Outcome::GivenUp;

    std::optional<FileError::Kind> stop;
    try {
        for (; outcome == Outcome::Complete && !queue.empty(); queue.pop_front()) {
            const std::shared_ptr<Entry> entry = queue.front().remote;
            const bool applied = co_await Apply(entry);
            _callback(Stage::DownloadRes, ShownProgress(0),
                      fmt::format("{0:.2f}M    {1} ", TotalMegabytes(), _speed.GetText()));
            if (applied) continue;

            if (!co_await ShouldRetry(entry.get())) outcome = Outcome::GivenUp;
            queue.push_back(queue.front());
        }
    } catch (const Stopped& stopped) {
        stop = stopped.kind;
    } catch (const Error& error) {
        GLog::LogError("UpdateResource: {0}", error.what());
        stop = FileError::Kind::Other;
    }
    if (stop) {
        _callback(*stop == FileError::Kind::DiskFull ? Stage::DiskFull : Stage::Unknow, 0, "");
        outcome = Outcome::Aborted;
    }

    if (_retryDialog) _retryDialog->CloseMe();
    co_return outcome;
}

Task<bool> ResourceDownload::AskAboutSize() {
    const bool isMetered = DeviceProfile::Current().network != NetworkKind::LocalArea;
    if (!isMetered || TotalMegabytes() < promptMegabytes) co_return true;
    const Ref<XPreBreakingWindow> dialog = XPreBreakingWindow::ShowBreakingWindow();
    if (!dialog) co_return true;

    const auto confirmed = std::make_shared<bool>(false);
    const std::string text =
        fmt::format("发现新版本， 更新包大小 {0}MB, 是否更新?", std::round(TotalMegabytes() * 100) / 100);
    dialog->ShowBreackingInfo(
        "提示", text, "确定", "取消", [confirmed] { *confirmed = true; }, [] { Application::Quit(); });
    co_await Until([&] { return *confirmed || !dialog; });
    if (dialog) dialog->CloseMe();
    co_return *confirmed;
}

Task<bool> ResourceDownload::Apply(std::shared_ptr<Entry> entry) {
    if (entry->Type() == Sheet::XEntryType::Scene) {
        Installing(*entry, [&] { Record(*entry); });
        GLog::Log("UpdateResource: {0} scene config update done.", entry->name);
        co_return true;
    }

    std::string path;
    Installing(*entry, [&] { path = XUpdater::GetResourceFullPath(*entry); });
    const Leftovers leftovers{ScratchFor(path)};
    if (!co_await Transfer(entry, leftovers.download)) co_return false;

    if (entry->compressType != Sheet::XCompressType::None && entry->compressType != Sheet::XCompressType::Zip) {
        GLog::LogError("UpdateResource: {0} compressionType error .", entry->name);
        co_return false;
    }
    const std::string file = co_await Unpack(entry, leftovers.download);
    bool isVerified = false;
    Installing(*entry, [&] { isVerified = HasChecksum(*entry, file); });
    if (!isVerified) co_return false;

    Installing(*entry, [&] { Install(*entry, file, path, leftovers.download); });
    GLog::Log("UpdateResource: {0} download done.", entry->name);
    co_return true;
}

Task<bool> ResourceDownload::Transfer(std::shared_ptr<Entry> entry, std::string target) {
    const std::string folder = entry->Type() == Sheet::XEntryType::Pack ? fmt::format("{0}bundle/", _root) : _root;
    *_percent = 0;
    _downloader.Download(folder + Http::Escape(entry->name, "/"), target, entry->size);
    GLog::Log("UpdateResource: {0} start download. size({1})", entry->name, entry->size);

    do {
        co_await NextFrame();
        const double further = *_percent / 100.0 * entry->size;
        if (ProgressWith(further) <= ProgressWith(0)) continue;
        _speed.Note(TotalMegabytes() * ProgressWith(further));
        _callback(Stage::DownloadRes, ShownProgress(further),
                  fmt::format("{0:.2f}M    {1}", TotalMegabytes(), _speed.GetText()));
    } while (_downloader.Downloading());
    // The bar moves on also past a failed try, which is tried again at the end.
    downloadedByte += entry->size;

    if (const auto& error = _downloader.ExceptionError()) {
        GLog::LogError("UpdateResource: {0} download failed, reason : {1} .", entry->name, *error);
    }
    co_return _downloader.Finish();
}

Task<std::string> ResourceDownload::Unpack(std::shared_ptr<Entry> entry, std::string download) {
    if (entry->compressType == Sheet::XCompressType::None) co_return download;

    std::string unzipped;
    try {
        uint64_t room = UnpackedBound(entry->size);
        const ZipReader archive = ZipReader::OpenFile(download);
        for (size_t index = 0; index < archive.GetEntryCount(); ++index) {
            if (archive.IsFolder(index)) continue;
            ExtractToFile(archive, index, unzipped = ScratchFor(download), room);
            co_await EndOfFrame();
        }
    } catch (const Error& error) {
        Log::Error("UpdateResource Zip Exception : {}", error.what());
        throw Stopped(KindOf(error));
    }
    co_return unzipped;
}

// An entry that always fails is tried three times before the first question, and twice between later ones.
Task<bool> ResourceDownload::ShouldRetry(const Entry* entry) {
    const bool isStuck = std::ranges::any_of(
        _failures, [](const auto& failures) { return failures.second >= XUpdater::MAX_RETRY_ENTRY_COUNT; });
    if (++_failures[entry] == 1 || !isStuck) co_return true;

    for (auto& [failed, count] : _failures) count = 1;
    co_return co_await AskAboutRetry();
}

Task<bool> ResourceDownload::AskAboutRetry() {
    if (!_retryDialog) _retryDialog = XPreBreakingWindow::ShowBreakingWindow();
    if (!_retryDialog) co_return false;

    const auto retried = std::make_shared<bool>(false);
    _retryDialog->GetSceneObject().SetActive(true);
    _retryDialog->ShowBreackingInfo("Tips", "Download Failed", "retry", [retried] { *retried = true; });
    co_await Until([&] { return *retried || !_retryDialog; });

    if (_retryDialog) {
        _retryDialog->ClearWindowOnClick();
        _retryDialog->GetSceneObject().SetActive(false);
    }
    co_return *retried;
}

double ResourceDownload::TotalMegabytes() const {
    return static_cast<double>(totalByte) / bytesPerMegabyte;
}

double ResourceDownload::ProgressWith(double furtherBytes) const {
    if (totalByte == 0) return 0;
    return (static_cast<double>(downloadedByte) + furtherBytes) / static_cast<double>(totalByte);
}

float ResourceDownload::ShownProgress(double furtherBytes) const {
    return Clamp01(static_cast<float>(ProgressWith(furtherBytes)));
}

}  // namespace ringside
