#include "engine/video/VideoPlayer.h"

namespace ringside {

void VideoPlayer::Describe(Class<VideoPlayer>& c) {
    c.Base<Component>()
        .Property("clip", &VideoPlayer::GetClip, &VideoPlayer::SetClip)
        .Field("isLooping", &VideoPlayer::isLooping)
        .Field("playbackSpeed", &VideoPlayer::playbackSpeed)
        .Property("frame", &VideoPlayer::GetFrame, &VideoPlayer::SetFrame, Access::ScriptOnly)
        .Property("texture", &VideoPlayer::GetTexture)
        .Holds(&VideoPlayer::_clip, &VideoPlayer::_decoder, &VideoPlayer::_picture);
}

void VideoPlayer::SetClip(const Ref<VideoClip>& clip) {
    _clip = clip;
    _decoder.reset();
    _picture = nullptr;
    _position = 0;
    _hasFailed = false;
}

void VideoPlayer::Update() {
    if (!_clip || _clip->GetFrameCount() == 0 || _hasFailed) return;
    Advance();
    try {
        if (!_picture) {
            _decoder = std::make_unique<VideoDecoder>(*_clip);
            _picture = New<Texture2D>();
        }
        _decoder->Show(*_clip, std::min(GetFrame(), _clip->GetFrameCount() - 1), *_picture);
    } catch (const Error& error) {
        Log::Error("{} is no usable video: {}", _clip->name, error.what());
        _hasFailed = true;
        // Whoever still shows the texture then shows nothing.
        if (const Ref<Texture2D> picture = std::exchange(_picture, nullptr)) picture->Resize(1, 1);
    }
}

void VideoPlayer::Advance() {
    const double frames = _clip->GetFrameCount();
    if (_picture && playbackSpeed > 0)
        _position += std::min(playbackSpeed, 1e3f) * Clock::DeltaTime() * _clip->GetFrameRate();
    _position = isLooping ? std::fmod(_position, frames) : std::min(_position, frames - 1);
}

}  // namespace ringside
