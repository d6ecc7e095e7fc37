#pragma once

#include "engine/scene/Component.h"
#include "engine/video/VideoClip.h"

namespace ringside {

/// Plays a clip into a texture, in game time, while it is enabled. Without looping it stays on the last frame.
class VideoPlayer : public Component {
public:
    static void Describe(Class<VideoPlayer>& c);

    const Ref<VideoClip>& GetClip() const { return _clip; }
    /// Starts from the first frame.
    void SetClip(const Ref<VideoClip>& clip);

    /// From 0. A frame that is set shows at the next update.
    int GetFrame() const { return FloorToInt(_position + 1e-4); }
    void SetFrame(int frame) { _position = std::max(frame, 0); }

    /// Empty until the first update, and for a clip that cannot be played.
    Ref<Texture> GetTexture() const { return _picture; }

    bool isLooping = false;
    /// 0 holds the picture.
    float playbackSpeed = 1;

private:
    void Update() override;
    void Advance();

    Ref<VideoClip> _clip;
    std::unique_ptr<VideoDecoder> _decoder;
    Ref<Texture2D> _picture;
    /// In frames.
    double _position = 0;
    bool _hasFailed = false;
};

}  // namespace ringside
