/*
 * Passes pictures from the worker to the caller through one shared block: the caller writes the
 * number it wants, and the worker leaves a picture or an error. At most one job runs for a stream,
 * and it loops until the number asked for last is done. The decoder runs outside the lock, and
 * after construction that job alone touches it.
 */
#include "engine/video/VideoStream.h"

#include "engine/core/Background.h"

namespace ringside {

VideoStream::VideoStream(const VideoClip& clip) : _frameCount(clip.GetFrameCount()) {
    _shared->decoder = std::make_unique<VideoDecoder>(clip.GetPackets());
}

VideoStream::~VideoStream() {
    std::lock_guard lock(_shared->mutex);
    // Whatever the worker is at is its last.
    _shared->asked = -1;
}

std::optional<VideoPicture> VideoStream::Take(int frame, bool wait) {
    if (frame < 0 || frame >= _frameCount) throw Error("there is no frame {}", frame);
    // Ask locks the same mutex, which is not recursive, so it must come before the lock here.
    Ask(frame);
    std::unique_lock lock(_shared->mutex);
    const auto isDone = [&] { return _shared->failure || (_shared->done && _shared->done->frame == frame); };
    if (wait) _shared->changed.wait(lock, isDone);
    if (_shared->failure) throw Error("{}", *_shared->failure);
    if (!isDone()) return std::nullopt;
    return std::exchange(_shared->done, std::nullopt);
}

void VideoStream::Ask(int frame) {
    if (frame < 0 || frame >= _frameCount) return;
    std::lock_guard lock(_shared->mutex);
    _shared->asked = frame;
    // A running job reads the new number at its next loop test, so it needs no second post.
    if (_shared->isWorking || _shared->failure || (_shared->done && _shared->done->frame == frame)) return;
    _shared->isWorking = true;
    // The job owns a share of the block, which therefore outlives a stream destroyed in the middle
    // of a frame.
    Service<Background>().Post([shared = _shared] { Work(shared); });
}

void VideoStream::Work(const std::shared_ptr<Shared>& shared) {
    std::unique_lock lock(shared->mutex);
    while (!shared->failure && !(shared->done && shared->done->frame == shared->asked) && shared->asked >= 0) {
        const int frame = shared->asked;
        // The picture that is not taken yet lends its memory.
        VideoPicture picture = std::exchange(shared->done, std::nullopt).value_or(VideoPicture());
        lock.unlock();
        std::optional<std::string> failure;
        try {
            shared->decoder->Decode(frame, picture);
        } catch (const Error& error) {
            failure = error.what();
        }
        lock.lock();
        shared->failure = std::move(failure);
        if (!shared->failure) shared->done = std::move(picture);
        shared->changed.notify_all();
    }
    // Cleared under the lock that covered the last loop test, so an Ask is either seen by this job
    // or posts a new one.
    shared->isWorking = false;
}

}  // namespace ringside
