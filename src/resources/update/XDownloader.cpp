/*
 * Runs one HTTP transfer at a time and lets its owner poll the result. Both `Download` forms build
 * a request for `Start`, which resets the shared `State` and hooks it to the request. The
 * network's thread then writes to that `State` until `OnComplete` clears `downloading`.
 */
#include "resources/update/XDownloader.h"

#include "engine/net/Http.h"

namespace ringside {

XDownloader::XDownloader(std::function<void(int)> progress, std::function<void(bool)> complete) {
    _state->progressCallback = std::move(progress);
    _state->completeCallback = std::move(complete);
}

void XDownloader::Download(const std::string& url, const std::string& path, std::optional<uint64_t> size) {
    Start({
        .url = url,
        .timeout = size ? Http::DeadlineFor(*size) : 0,
        .maxBytes = size,
        .downloadPath = path,
    });
}

void XDownloader::Download(const std::string& url, std::function<void(std::string_view)> sink,
                           std::function<void(bool)> end, uint64_t size) {
    Start(
        {
            .url = url,
            .timeout = Http::DeadlineFor(size),
            .maxBytes = size,
            .onBody = std::move(sink),
            .minBytesPerSecond = Http::SlowestBytesPerSecond(),
        },
        std::move(end));
}

void XDownloader::Start(HttpRequest request, std::function<void(bool)> end) {
    if (Downloading()) throw Error("the downloader is busy");
    // The reset comes before `Http::Start`, since callbacks may run as soon as the request exists.
    _state->progress = 0;
    _state->lastProgress = 0;
    _state->finish = false;
    _state->downloading = true;

    request.httpsOnly = true;
    // The lambdas hold the `State` and not `this`, so they outlive the downloader. `notifyDelta`
    // is copied here; a later change counts from the next transfer.
    request.onProgress = [state = _state, delta = notifyDelta](float part) {
        state->OnProgress(FloorToInt(part * 100), delta);
    };
    request.onComplete = [state = _state, end = std::move(end)](const HttpResponse& response) {
        state->OnComplete(response.GetError(), end);
    };
    Http::Start(std::move(request));
}

void XDownloader::State::OnProgress(int percent, int notifyDelta) {
    progress = percent;
    // With a step of 5 and 10 last reported, 14 is held back and 15 goes out.
    if (!progressCallback || percent - lastProgress < notifyDelta) return;
    progressCallback(percent);
    lastProgress = percent;
}

void XDownloader::State::OnComplete(std::string failure, const std::function<void(bool)>& end) {
    finish = failure.empty();
    error = finish ? std::nullopt : std::optional(std::move(failure));
    // `end` runs before the flag is cleared, so an owner that sees `Downloading` false knows that
    // it has returned.
    if (end) end(finish);
    if (completeCallback) completeCallback(finish);
    downloading.store(false, std::memory_order_release);
}

}  // namespace ringside
