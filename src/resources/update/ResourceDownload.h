#pragma once

#include "common/GLog.h"
#include "engine/core/Files.h"
#include "resources/update/SpeedMeter.h"
#include "resources/update/XDownloader.h"
#include "resources/update/XUpdater.h"

namespace ringside {

class XPreBreakingWindow;

/// One run of the download loop: fetches, checks and installs each entry of a sheet difference, trying failed ones
/// again and asking the player when they keep failing.
class ResourceDownload : public Object {
public:
    enum class Outcome {
        Complete,
        /// Entries kept failing, and the player could not be asked; or the data folder cannot be written.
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
    /// Hands the bytes to `sink` as they come, and tells `end` whether they have all come; so does its result.
    Task<bool> Transfer(std::shared_ptr<Entry> entry, std::function<void(std::string_view)> sink,
                        std::function<void(bool)> end);
    Task<bool> ShouldRetry(const Entry* entry);
    Task<bool> AskAboutRetry();
    /// In seconds.
    static double LostAllowance();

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
    /// By failed tries since the player was last asked, in seconds.
    double _lostSeconds = 0;
    Ref<XPreBreakingWindow> _retryDialog;
};

/// Runs a step of the update whose failure leaves everything sound. The failure is logged, and the result is false.
template <class Step>
bool Tolerating(Step&& step) {
    try {
        step();
        return true;
    } catch (const FileError& error) {
        GLog::LogError("{0}", error.what());
        if (error.GetKind() == FileError::Kind::Denied) XUpdater::Instance().NoteUnwritable();
        return false;
    } catch (const std::exception& error) {
        GLog::LogError("{0}", error.what());
        return false;
    }
}

}  // namespace ringside
