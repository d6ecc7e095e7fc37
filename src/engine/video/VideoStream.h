#pragma once

#include <condition_variable>
#include <mutex>

#include "engine/video/VideoClip.h"

namespace ringside {

/// Unpacks a clip's frames on the engine's worker, so that the frame stays free of it: once a frame is taken, the one
/// after it is unpacked while the frame goes on. Only the pictures cross between the threads.
class VideoStream {
public:
    explicit VideoStream(const VideoClip& clip);
    VideoStream(const VideoStream&) = delete;
    /// A frame in flight is finished on the worker and then dropped.
    ~VideoStream();

    /// The picture of `frame` once it is unpacked: at once with `wait`, which is for runs that must repeat exactly,
    /// and otherwise only when it is ready, so that the caller shows what it showed before. Throws an `Error` for a
    /// frame that the clip lacks or that cannot be unpacked.
    std::optional<VideoPicture> Take(int frame, bool wait);

    /// Unpacks `frame` ahead of its taking, unless another is asked for first. A frame that the clip lacks is ignored.
    void Ask(int frame);

    /// Refers to no object: what it shares with the worker is plain data.
    template <class Visit>
    void ForEachReference(const Visit& /*visit*/) const {}

private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        std::unique_ptr<VideoDecoder> decoder;
        /// The frame that was asked for last.
        int asked = -1;
        bool isWorking = false;
        /// The last picture that was unpacked, until it is taken.
        std::optional<VideoPicture> done;
        std::optional<std::string> failure;
    };

    /// On the worker, until what was asked last is done.
    static void Work(const std::shared_ptr<Shared>& shared);

    int _frameCount;
    std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
};

}  // namespace ringside
