/*
 * Plays a clip through the mixer and keeps its own time beside it, so that a sound without a voice
 * still ends. Play drops the old sound, asks for a voice and notes the length and end time.
 * IsPlaying asks the voice when there is one and the clock otherwise.
 */
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"

namespace ringside {

void AudioSource::Describe(Class<AudioSource>& c) {
    c.Base<Component>()
        .Field("clip", &AudioSource::clip)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Property("volume", &AudioSource::GetVolume, &AudioSource::SetVolume)
        .Property("loop", &AudioSource::IsLooping, &AudioSource::SetLooping)
        .PlainProperty("isPlaying", &AudioSource::IsPlaying)
        .Method<&AudioSource::Play>("Play")
        .Method<&AudioSource::Stop>("Stop");
}

void AudioSource::Play() {
    Stop();
    // Not `IsActiveAndEnabled`: a component before this one may play it from its own `OnEnable`.
    if (!clip || !IsEnabled() || !GetSceneObject().IsActiveInHierarchy()) return;
    _voice = Service<Mixer>().Play(*clip, _volume, _loop);
    _length = clip->GetLength();
    _endTime = Clock::RealTime() + _length;
}

void AudioSource::Stop() {
    _voice = nullptr;
    _length = 0;
}

bool AudioSource::IsPlaying() const {
    if (_voice) return _voice->IsPlaying();
    return _length > 0 && (_loop || Clock::RealTime() + timeTolerance < _endTime);
}

void AudioSource::SetVolume(float volume) {
    _volume = Clamp01(volume);
    if (_voice) _voice->Configure(_volume, _loop);
}

void AudioSource::SetLooping(bool loop) {
    // Asked before `_loop` changes: a finished sound without a voice would count as playing again
    // once looping is on. The end then moves by whole passes: with length 2, end 10 and time 15,
    // ceil(2.5) adds three passes and gives 16.
    if (!IsPlaying()) Stop();
    // A loop that is told to end still plays its current pass out.
    if (_length > 0) _endTime += std::max(0.0, std::ceil((Clock::RealTime() - _endTime) / _length)) * _length;
    _loop = loop;
    if (_voice) _voice->Configure(_volume, _loop);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

}  // namespace ringside
