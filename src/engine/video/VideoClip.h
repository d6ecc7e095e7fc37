#pragma once

#include "engine/core/Asset.h"
#include "engine/render/Texture.h"

namespace ringside {

/// A Theora stream's packets, still compressed: three headers, then one for each frame. Plain data, which a decoder on
/// another thread may share.
struct VideoPackets {
    std::vector<std::string> headers, frames;
};

/// The pictures of an Ogg Theora file, still compressed. Its sound is ignored.
class VideoClip : public Asset {
public:
    static void Describe(Class<VideoClip>& c);

    /// A broken file is logged under `name` and gives a clip without frames.
    static Ref<VideoClip> Decode(std::string_view bytes, std::string_view name);

    int GetFrameCount() const { return static_cast<int>(_packets->frames.size()); }
    /// Frames a second.
    double GetFrameRate() const { return _frameRate; }
    const std::shared_ptr<const VideoPackets>& GetPackets() const { return _packets; }

private:
    std::shared_ptr<const VideoPackets> _packets = std::make_shared<VideoPackets>();
    double _frameRate = 0;
};

/// One unpacked frame, as RGBA rows from the bottom up.
struct VideoPicture {
    int frame = -1;
    glm::ivec2 size{};
    std::vector<uint8_t> pixels;
};

/// Unpacks a clip's frames, fastest in their order. Every failure throws. It holds only plain data, so that it may work
/// on another thread, one at a time.
class VideoDecoder {
public:
    explicit VideoDecoder(std::shared_ptr<const VideoPackets> packets);
    ~VideoDecoder();

    double GetFrameRate() const;
    /// Puts the frame, which counts from 0, in `picture`, sized to it.
    void Decode(int frame, VideoPicture& picture);

private:
    struct Stream;

    void Convert(VideoPicture& picture) const;

    std::shared_ptr<const VideoPackets> _packets;
    std::unique_ptr<Stream> _stream;
    /// The frame that was unpacked last.
    int _frame = -1;
};

}  // namespace ringside
