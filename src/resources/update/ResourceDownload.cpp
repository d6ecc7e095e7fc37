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

std::string ScratchFor(const std::string& path) {
    return path + std::string(Sheet::scratchSuffix);
}

void Record(Sheet::XEntry& entry) {
    entry.packType = Sheet::XPackType::None;
    Sheet& sheet = Sheet::Instance();
    sheet.Remove(entry);
    sheet.Add(entry);
    sheet.Save("", true);
}

/// The file is on the disk before it has its name, and has its name before the sheet lists it.
void Install(Sheet::XEntry& entry, const std::string& verified, const std::string& path) {
    File(verified, File::Mode::Read).Sync();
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
        Guarded([&] {
            Files::Remove(download);
            Files::Remove(ScratchFor(download));
        });
    }
    std::string download;
};

}  // namespace

void ExtractToFile(const ZipReader& archive, size_t entry, const std::string& path) {
    File file(path, File::Mode::Write);
    archive.Extract(entry, [&](std::string_view block) { file.Write(block); }, unzipBufferBytes);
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

    try {
        for (; outcome == Outcome::Complete && !queue.empty(); queue.pop_front()) {
            const std::shared_ptr<Entry> entry = queue.front().remote;
            const bool applied = co_await Apply(entry);
            if (applied) downloadedByte += entry->size;
            _callback(Stage::DownloadRes, ProgressWith(0),
                      fmt::format("{0:.2f}M    {1} ", TotalMegabytes(), _speed.GetText()));
            if (applied) continue;

            if (!co_await ShouldRetry(entry.get())) outcome = Outcome::GivenUp;
            queue.push_back(queue.front());
        }
    } catch (const Error& error) {
        Log::Error("UpdateResource Zip Exception : {}", error.what());
        const bool isDiskFull = std::string_view(error.what()).find("Disk full") != std::string_view::npos;
        _callback(isDiskFull ? Stage::DiskFull : Stage::Unknow, 0, "");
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
        Record(*entry);
        GLog::Log("UpdateResource: {0} scene config update done.", entry->name);
        co_return true;
    }

    const std::string path = XUpdater::GetResourceFullPath(*entry);
    const Leftovers leftovers{ScratchFor(path)};
    if (!co_await Transfer(entry, leftovers.download)) co_return false;

    if (entry->compressType != Sheet::XCompressType::None && entry->compressType != Sheet::XCompressType::Zip) {
        GLog::LogError("UpdateResource: {0} compressionType error .", entry->name);
        co_return false;
    }
    const std::string file = co_await Unpack(entry, leftovers.download);
    if (!HasChecksum(*entry, file)) co_return false;

    Install(*entry, file, path);
    GLog::Log("UpdateResource: {0} download done.", entry->name);
    co_return true;
}

Task<bool> ResourceDownload::Transfer(std::shared_ptr<Entry> entry, std::string target) {
    const std::string folder = entry->Type() == Sheet::XEntryType::Pack ? fmt::format("{0}bundle/", _root) : _root;
    *_percent = 0;
    _downloader.Download(folder + Http::Escape(entry->name, "/"), target);
    GLog::Log("UpdateResource: {0} start download. size({1})", entry->name, entry->size);

    do {
        co_await NextFrame();
        const float progress = ProgressWith(*_percent / 100.0 * entry->size);
        if (progress <= ProgressWith(0)) continue;
        _speed.Note(TotalMegabytes() * progress);
        _callback(Stage::DownloadRes, progress, fmt::format("{0:.2f}M    {1}", TotalMegabytes(), _speed.GetText()));
    } while (_downloader.Downloading());

    if (const auto& error = _downloader.ExceptionError()) {
        GLog::LogError("UpdateResource: {0} download failed, reason : {1} .", entry->name, *error);
    }
    co_return _downloader.Finish();
}

Task<std::string> ResourceDownload::Unpack(std::shared_ptr<Entry> entry, std::string download) {
    if (entry->compressType == Sheet::XCompressType::None) co_return download;

    std::string unzipped;
    const ZipReader archive = ZipReader::OpenFile(download);
    for (size_t index = 0; index < archive.GetEntryCount(); ++index) {
        if (archive.IsFolder(index)) continue;
        ExtractToFile(archive, index, unzipped = ScratchFor(download));
        co_await EndOfFrame();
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

float ResourceDownload::ProgressWith(double furtherBytes) const {
    if (totalByte == 0) return 0;
    return Clamp01(
        static_cast<float>((static_cast<double>(downloadedByte) + furtherBytes) / static_cast<double>(totalByte)));
}

}  // namespace ringside
