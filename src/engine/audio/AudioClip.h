#pragma once

#include "engine/core/Asset.h"

namespace ringside {

struct AssetFile;

/// A sound, decoded whole when it is loaded.
class AudioClip : public Asset {
public:
    /// `samples` has the channels interleaved. Throws unless there are one or two, at a rate that can be played.
    AudioClip(std::vector<int16_t> samples, int channels, int sampleRate);

    static void Describe(Class<AudioClip>& c) { c.Base<Asset>().Property("length", &AudioClip::GetLength); }

    /// The loaders of ".wav" (integer or floating-point PCM, or IMA ADPCM) and ".ogg" (Vorbis, through the reference
    /// decoder, which is opened at the first such sound). A sound of more than two channels is mixed down to stereo by
    /// the places of its speakers.
    static Ref<Object> LoadWav(const AssetFile& file);
    static Ref<Object> LoadVorbis(const AssetFile& file);

    const std::vector<int16_t>& GetSamples() const { return _samples; }
    int GetChannels() const { return _channels; }
    int GetSampleRate() const { return _sampleRate; }
    /// In seconds.
    double GetLength() const { return static_cast<double>(_samples.size()) / _channels / _sampleRate; }

private:
    std::vector<int16_t> _samples;
    int _channels;
    int _sampleRate;
};

}  // namespace ringside
