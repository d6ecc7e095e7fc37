#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/Http.h"

namespace ringside {

/// Fetches one HTTPS address at a time into a file, in the background, for an owner that looks once a frame.
///
/// The callbacks run on the network's thread, perhaps after the downloader is gone; they may only store plain values.
class XDownloader {
public:
    explicit XDownloader(std::function<void(int percent)> progress = {},
                         std::function<void(bool success)> complete = {});

    /// Only while nothing is `Downloading`. An error status counts as a failure. With a `size`, the transfer fails as
    /// soon as the file would grow past it, and when it takes longer than a transfer of that size may.
    void Download(const std::string& url, const std::string& path, std::optional<uint64_t> size = std::nullopt);
    /// As above, with the body handed to `sink` on the network's thread as it arrives, and `end` told there whether it
    /// came whole, before `Downloading` turns false. What `sink` throws fails the transfer. A transfer that runs slower
    /// than the slowest rate served fails too, since an update waits for it.
    void Download(const std::string& url, std::function<void(std::string_view)> sink,
                  std::function<void(bool whole)> end, uint64_t size);

    int Progress() const { return _state->progress; }
    bool Downloading() const { return _state->downloading.load(std::memory_order_acquire); }

    // These two may be read once `Downloading` has been seen to be false.
    bool Finish() const { return _state->finish; }
    const std::optional<std::string>& ExceptionError() const { return _state->error; }

    /// The least step, in percent, between two calls of the progress callback.
    int notifyDelta = 10;

private:
    void Start(HttpRequest request, std::function<void(bool)> end = {});

    struct State {
        void OnProgress(int percent, int notifyDelta);
        void OnComplete(std::string failure, const std::function<void(bool)>& end);

        std::function<void(int)> progressCallback;
        std::function<void(bool)> completeCallback;
        std::atomic<int> progress = 0;
        int lastProgress = 0;
        bool finish = false;
        std::optional<std::string> error;
        /// Cleared last, which publishes all of the above.
        std::atomic<bool> downloading = false;
    };

    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace ringside
