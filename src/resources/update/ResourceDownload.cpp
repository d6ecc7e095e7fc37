#include "resources/update/ResourceDownload.h"

#include "common/GLog.h"
#include "common/XPreBreakingWindow.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/net/Http.h"
#include "engine/scene/SceneObject.h"
#include "resources/update/IncomingFile.h"
#include "resources/update/LocalDownloads.h"

namespace ringside {
namespace {

using Sheet = XResourceSheet;
using Stage = XUpdater::Stage;

constexpr double bytesPerMegabyte = 1048576;
/// On a metered network, a smaller download begins without asking.
constexpr double promptMegabytes = 3;
/// The time that failed tries may take before the player is asked, in stall times. A try that runs slower than any
/// useful rate fails after a stall time at the least, and a retry of it can take longer: so the first such try asks,
/// across all entries, and tries that fail at once keep their counts.
constexpr double lostStallTimes = 0.9;

std::string ScratchFor(const std::string& path) {
    return path + std::string(Sheet::scratchSuffix);
}

/// The update cannot go on, for the reason that has been logged.
class Stopped : public Error {
public:
    explicit Stopped(FileError::Kind kind) : Error("the update has stopped"), kind(kind) {}

    FileError::Kind kind;
};

/// The data folder refuses to be written, which no try can mend.
class Unwritable : public Error {
public:
    Unwritable() : Error("the data folder cannot be written") {}
};

/// One step of putting an entry in place. A file that cannot be read or written there stops the update.
template <class Step>
void Installing(const Sheet::XEntry& entry, Step&& step) {
    try {
        step();
    } catch (const FileError& error) {
        GLog::LogError("UpdateResource: {0} install failed, reason : {1} .", entry.name, error.what());
        if (error.GetKind() == FileError::Kind::Denied) throw Unwritable();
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
/// entry is unlisted before its file changes, and listed again once the new file has its name. The file `verified` is
/// already on the disk.
void Install(Sheet::XEntry& entry, const std::string& verified, const std::string& path) {
    if (IsListedAsDownloaded(entry)) {
        Sheet::Instance().Remove(entry);
        Sheet::Instance().Save("", true);
    }
    Files::Rename(verified, path);
    entry.locationType = Sheet::XLocationType::Data;
    Record(entry);
}

bool HasChecksum(const Sheet::XEntry& entry, const IncomingFile::Outcome& outcome) {
    const uint32_t computed = outcome.hasFile ? outcome.crc : 0;
    if (outcome.isWritten && computed == entry.checksum) return true;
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
        if (outcome == Outcome::Complete) Installing(*queue.front().remote, [&] { ListScratchFiles(queue); });
        for (; outcome == Outcome::Complete && !queue.empty(); queue.pop_front()) {
            const std::shared_ptr<Entry> entry = queue.front().remote;
            const double started = Clock::RealTime();
            const bool applied = co_await Apply(entry);
            _callback(Stage::DownloadRes, ShownProgress(0),
                      fmt::format("{0:.2f}M    {1} ", TotalMegabytes(), _speed.GetText()));
            if (applied) continue;

            _lostSeconds += Clock::RealTime() - started;
            if (!co_await ShouldRetry(entry.get())) outcome = Outcome::GivenUp;
            queue.push_back(queue.front());
        }
    } catch (const Unwritable& error) {
        GLog::LogError("UpdateResource: {0}", error.what());
        XUpdater::Instance().NoteUnwritable();
        outcome = Outcome::GivenUp;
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
    // What is left of them, and the list, which the next start would otherwise read.
    Tolerating(RemoveListedScratchFiles);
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
    const bool isZipped = entry->compressType == Sheet::XCompressType::Zip;
    // An archive is unpacked as it comes, so only what it holds reaches the disk.
    const std::string scratch = isZipped ? ScratchFor(leftovers.download) : leftovers.download;
    IncomingFile incoming(scratch, isZipped, entry->checksum);
    const bool isTransferred = co_await Transfer(entry, incoming.Sink(), incoming.Ender());
    incoming.End(isTransferred);
    co_await Until([&] { return incoming.IsDone(); });

    const IncomingFile::Outcome& outcome = incoming.GetOutcome();
    if (outcome.fileError == FileError::Kind::Denied) {
        GLog::LogError("UpdateResource: {0} download failed, reason : {1} .", entry->name, outcome.error);
        throw Unwritable();
    }
    if (isZipped && !outcome.error.empty()) {
        Log::Error("UpdateResource Zip Exception : {}", outcome.error);
        throw Stopped(outcome.fileError.value_or(FileError::Kind::Other));
    }
    if (!isTransferred || !outcome.error.empty()) {
        const std::string reason = outcome.error.empty() ? _downloader.ExceptionError().value_or("") : outcome.error;
        GLog::LogError("UpdateResource: {0} download failed, reason : {1} .", entry->name, reason);
        co_return false;
    }
    if (!isZipped && entry->compressType != Sheet::XCompressType::None) {
        GLog::LogError("UpdateResource: {0} compressionType error .", entry->name);
        co_return false;
    }
    if (!HasChecksum(*entry, outcome)) co_return false;

    Installing(*entry, [&] { Install(*entry, scratch, path); });
    GLog::Log("UpdateResource: {0} download done.", entry->name);
    co_return true;
}

Task<bool> ResourceDownload::Transfer(std::shared_ptr<Entry> entry, std::function<void(std::string_view)> sink,
                                      std::function<void(bool)> end) {
    const std::string folder = entry->Type() == Sheet::XEntryType::Pack ? fmt::format("{0}bundle/", _root) : _root;
    *_percent = 0;
    _downloader.Download(folder + Http::Escape(entry->name, "/"), std::move(sink), std::move(end), entry->size);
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
    co_return _downloader.Finish();
}

// An entry that always fails is tried three times before the first question, and twice between later ones. Tries
// that fail slowly count across entries: once they have taken the allowance, the player is asked at once, however
// many entries there are.
Task<bool> ResourceDownload::ShouldRetry(const Entry* entry) {
    const bool isStuck = std::ranges::any_of(
        _failures, [](const auto& failures) { return failures.second >= XUpdater::MAX_RETRY_ENTRY_COUNT; });
    const bool isFirst = ++_failures[entry] == 1;
    if (_lostSeconds < LostAllowance() && (isFirst || !isStuck)) co_return true;

    for (auto& [failed, count] : _failures) count = 1;
    _lostSeconds = 0;
    co_return co_await AskAboutRetry();
}

double ResourceDownload::LostAllowance() {
    return lostStallTimes * Http::StallSeconds();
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
