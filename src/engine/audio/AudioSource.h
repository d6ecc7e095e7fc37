#pragma once

#include "engine/audio/Mixer.h"
#include "engine/scene/Component.h"

namespace ringside {

/// Plays one clip, the same wherever its object is, and only while it is enabled. Sounds run on real time. One that
/// cannot be heard still takes its time and ends.
class AudioSource : public Component {
public:
    static void Describe(Class<AudioSource>& c);

    /// From the start. Without a clip it only stops.
    void Play();
    void Stop();
    bool IsPlaying() const;

    /// From 0 to 1. Like looping, it also changes a sound that is playing.
    float GetVolume() const { return _volume; }
    void SetVolume(float volume);
    bool IsLooping() const { return _loop; }
    void SetLooping(bool loop);

    Ref<AudioClip> clip;
    bool playOnAwake = false;

private:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

    float _volume = 1;
    bool _loop = false;

    std::unique_ptr<Mixer::Voice> _voice;
    /// For a sound without a voice: its length, which is 0 when there is none, and when its current pass ends.
    double _length = 0;
    double _endTime = 0;
};

}  // namespace ringside
