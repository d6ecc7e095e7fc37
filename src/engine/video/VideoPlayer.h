#pragma once

#include "engine/scene/Component.h"
#include "engine/video/VideoStream.h"

namespace ringside {

/// Plays a clip into a texture, in game time, while it is enabled. Without looping it stays on the last frame.
///
/// Frames are unpacked on the engine's worker. A headless run waits for the frame that it shows, so that it repeats
/// exactly; a window goes on showing the last one until the next is ready, which is at once unless a frame was skipped
/// to, since the one after the frame shown is unpacked while the game goes on.
class VideoPlayer : public Component {
public:
    static void Describe(Class<VideoPlayer>& c);

    const Ref<VideoClip>& GetClip() const { return _clip; }
    /// Starts from the first frame.
    void SetClip(const Ref<VideoClip>& clip);

    /// From 0. A frame that is set shows at the next update.
    int GetFrame() const { return FloorToInt(_position + 1e-4); }
    void SetFrame(int frame) { _position = std::max(frame, 0); }

    /// Empty until the first picture, and for a clip that cannot be played.
    Ref<Texture> GetTexture() const { return _picture; }

    bool isLooping = false;
    /// 0 holds the picture.
    float playbackSpeed = 1;

private:
    void Update() override;
    void Advance();
    void Show(const VideoPicture& picture);

    Ref<VideoClip> _clip;
    std::unique_ptr<VideoStream> _stream;
    Ref<Texture2D> _picture;
    /// The frame that the picture shows.
    int _shown = -1;
    /// In frames.
    double _position = 0;
    bool _hasFailed = false;
};

}  // namespace ringside
