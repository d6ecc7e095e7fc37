/*
 * Each update moves a position measured in frames, rounds it down to a frame number and, when that
 * differs from the frame on show, copies the new pixels into a texture. The pictures come from a
 * stream that is made at the first update with a playable clip and dropped when the clip changes.
 * After an error the player stays idle until a clip is set again.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/core/Application.h"

namespace ringside {

void VideoPlayer::Describe(Class<VideoPlayer>& c) {
    c.Base<Component>()
        .Property("clip", &VideoPlayer::GetClip, &VideoPlayer::SetClip)
        .Field("isLooping", &VideoPlayer::isLooping)
        .Field("playbackSpeed", &VideoPlayer::playbackSpeed)
        .Property("frame", &VideoPlayer::GetFrame, &VideoPlayer::SetFrame, Access::ScriptOnly)
        .Property("texture", &VideoPlayer::GetTexture)
        .Holds(&VideoPlayer::_clip, &VideoPlayer::_stream, &VideoPlayer::_picture);
}

void VideoPlayer::SetClip(const Ref<VideoClip>& clip) {
    _clip = clip;
    _stream.reset();
    _picture = nullptr;
    _shown = -1;
    _position = 0;
    _hasFailed = false;
}

void VideoPlayer::Update() {
    if (!_clip || _clip->GetFrameCount() == 0 || _hasFailed) return;
    Advance();
    // GetFrame adds 1e-4 before rounding down, so a looping position of 9.99995 in 10 frames gives
    // 10, which the minimum brings back to 9.
    const int frames = _clip->GetFrameCount(), wanted = std::min(GetFrame(), frames - 1);
    try {
        if (!_stream) _stream = std::make_unique<VideoStream>(*_clip);
        if (wanted == _shown) return;
        if (const auto picture = _stream->Take(wanted, Application::Options().headless)) {
            Show(*picture);
            // Most often the next one is the one after it.
            if (wanted + 1 < frames || isLooping) _stream->Ask((wanted + 1) % frames);
        }
    } catch (const Error& error) {
        Log::Error("{} is no usable video: {}", _clip->name, error.what());
        _hasFailed = true;
        _stream.reset();
        // Whoever still shows the texture then shows nothing.
        if (const Ref<Texture2D> picture = std::exchange(_picture, nullptr)) picture->Resize(1, 1);
    }
}

void VideoPlayer::Show(const VideoPicture& picture) {
    if (!_picture) _picture = New<Texture2D>();
    if (_picture->GetSize() != Vector2(picture.size)) _picture->Resize(picture.size.x, picture.size.y);
    std::ranges::copy(picture.pixels, _picture->EditPixels().begin());
    _shown = picture.frame;
}

void VideoPlayer::Advance() {
    const double frames = _clip->GetFrameCount();
    // Time stands still until the first picture exists, so a slow start skips no frames. At 30
    // frames a second, speed 1 and a delta of 0.02, the position grows by 0.6.
    if (_picture && playbackSpeed > 0)
        _position += std::min(playbackSpeed, 1e3f) * Clock::DeltaTime() * _clip->GetFrameRate();
    // With 10 frames, 10.4 wraps to 0.4 when looping and otherwise stops at 9.
    _position = isLooping ? std::fmod(_position, frames) : std::min(_position, frames - 1);
}

}  // namespace ringside
