#pragma once

#include "common/GLog.h"
#include "resources/update/SpeedMeter.h"
#include "resources/update/XDownloader.h"
#include "resources/update/XUpdater.h"

namespace ringside {

class XPreBreakingWindow;
class ZipReader;

/// One run of the download loop: fetches, checks and installs each entry of a sheet difference, trying failed ones
/// again and asking the player when they keep failing.
class ResourceDownload : public Object {
public:
    enum class Outcome {
        Complete,
        /// Entries kept failing, and the player could not be asked.
        GivenUp,
        /// A file could not be unpacked or put in place, which has been reported as `DiskFull` or `Unknow`.
        Aborted,
    };

    using Queue = std::deque<XResourceSheet::XEntryDiff>;

    /// `root` is the platform's folder on the server. The speed is measured from now on.
    ResourceDownload(std::string root, XUpdater::Callback callback);

    Task<Outcome> Run(Queue queue);

private:
    using Entry = XResourceSheet::XEntry;

    /// Whether the player lets the download begin.
    Task<bool> AskAboutSize();
    /// False when this try failed; throws when the update cannot go on.
    Task<bool> Apply(std::shared_ptr<Entry> entry);
    Task<bool> Transfer(std::shared_ptr<Entry> entry, std::string target);
    /// The file to install; empty when the download holds none.
    Task<std::string> Unpack(std::shared_ptr<Entry> entry, std::string download);
    Task<bool> ShouldRetry(const Entry* entry);
    Task<bool> AskAboutRetry();

    double TotalMegabytes() const;
    /// The part of the total that has ended, with `furtherBytes` more. Failed tries count, so it may pass 1.
    double ProgressWith(double furtherBytes) const;
    /// As the player sees it.
    float ShownProgress(double furtherBytes) const;

    std::string _root;
    XUpdater::Callback _callback;
    SpeedMeter _speed;
    /// Of the current transfer; written by the network's thread.
    std::shared_ptr<std::atomic<int>> _percent = std::make_shared<std::atomic<int>>(0);
    XDownloader _downloader;
    uint64_t totalByte = 0;
    /// Of the transfers that have ended, failed ones included.
    uint64_t downloadedByte = 0;
    std::map<const Entry*, int> _failures;
    Ref<XPreBreakingWindow> _retryDialog;
};

/// Runs a step of the update whose failure leaves everything sound. The failure is logged, and the result is false.
template <class Step>
bool Tolerating(Step&& step) {
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        GLog::LogError("{0}", error.what());
        return false;
    }
}

/// The most that an archive of `packedBytes` may unpack to: far more than real content packs to, and never more than a
/// fixed cap, so that a hostile archive cannot fill the device.
uint64_t UnpackedBound(uint64_t packedBytes);

/// Replaces the file at `path` by one entry of `archive`, in blocks, taking what it writes from `room`. Throws before
/// writing a block that `room` does not hold.
void ExtractToFile(const ZipReader& archive, size_t entry, const std::string& path, uint64_t& room);

}  // namespace ringside
