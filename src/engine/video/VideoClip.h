#pragma once

#include "engine/core/Asset.h"
#include "engine/render/Texture.h"

namespace ringside {

/// The pictures of an Ogg Theora file, still compressed. Its sound is ignored.
class VideoClip : public Asset {
public:
    static void Describe(Class<VideoClip>& c);

    /// A broken file is logged under `name` and gives a clip without frames.
    static Ref<VideoClip> Decode(std::string_view bytes, std::string_view name);

    int GetFrameCount() const { return static_cast<int>(_frames.size()); }
    /// Frames a second.
    double GetFrameRate() const { return _frameRate; }

private:
    friend class VideoDecoder;

    /// The stream's packets: three headers, then one for each frame.
    std::vector<std::string> _headers, _frames;
    double _frameRate = 0;
};

/// Unpacks a clip's frames, fastest in their order. Every failure throws.
class VideoDecoder {
public:
    explicit VideoDecoder(const VideoClip& clip);
    ~VideoDecoder();

    double GetFrameRate() const;
    /// Puts the frame, which counts from 0, in `picture` and sizes that to it. `clip` is the one it was made for.
    void Show(const VideoClip& clip, int frame, Texture2D& picture);

    /// Refers to no object: the clip is handed to each call.
    template <class Visit>
    void ForEachReference(const Visit& /*visit*/) const {}

private:
    struct Stream;

    void Convert(Texture2D& picture) const;

    std::unique_ptr<Stream> _stream;
    /// The frame that was unpacked last.
    int _frame = -1;
};

}  // namespace ringside
