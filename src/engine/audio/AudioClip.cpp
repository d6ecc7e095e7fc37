#include "engine/audio/AudioClip.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <bit>

#include "engine/assets/AssetFile.h"

namespace ringside {
namespace {

constexpr int maxSampleRate = 384000;

uint32_t LittleEndian(std::string_view bytes, size_t at, size_t size) {
    if (at + size > bytes.size()) throw Error("the sound is cut short");
    uint32_t number = 0;
    while (size-- > 0) number = number << 8 | static_cast<unsigned char>(bytes[at + size]);
    return number;
}

std::string_view FindChunk(std::string_view wave, std::string_view id) {
    if (!wave.starts_with("RIFF") || wave.substr(std::min<size_t>(8, wave.size()), 4) != "WAVE") {
        throw Error("this is no WAV file");
    }
    for (size_t at = 12;;) {
        const size_t size = LittleEndian(wave, at + 4, 4);
        if (at + 8 + size > wave.size()) throw Error("the sound is cut short");
        if (wave.substr(at, 4) == id) return wave.substr(at + 8, size);
        at += 8 + size + size % 2;
    }
}

int16_t ToSample(uint32_t bits, size_t bytes, bool isFloat) {
    if (isFloat)
        return static_cast<int16_t>(std::clamp(RoundToInt(std::bit_cast<float>(bits) * 32767.0), -32768, 32767));
    // Only 8-bit samples are unsigned.
    return static_cast<int16_t>(bytes == 1 ? (bits - 128) << 8 : bits >> 8 * (bytes - 2));
}

}  // namespace

AudioClip::AudioClip(std::vector<int16_t> samples, int channels, int sampleRate)
    : _samples(std::move(samples)), _channels(channels), _sampleRate(sampleRate) {
    if (channels != 1 && channels != 2) throw Error("a sound has one or two channels, not {}", channels);
    if (sampleRate < 1 || sampleRate > maxSampleRate) throw Error("{} samples a second cannot be played", sampleRate);
    _samples.resize(_samples.size() - _samples.size() % channels);
}

Ref<Object> AudioClip::LoadWav(const AssetFile& file) {
    constexpr uint32_t integerPcm = 1, floatPcm = 3, extensible = 0xFFFE;

    const std::string_view format = FindChunk(file.bytes, "fmt ");
    const uint32_t encoding = LittleEndian(format, LittleEndian(format, 0, 2) == extensible ? 24 : 0, 2);
    const size_t bytes = LittleEndian(format, 14, 2) / 8;
    if (!(encoding == integerPcm && bytes >= 1 && bytes <= 4) && !(encoding == floatPcm && bytes == 4)) {
        throw Error("only PCM of up to 32 bits is read");
    }

    const std::string_view data = FindChunk(file.bytes, "data");
    std::vector<int16_t> samples(data.size() / bytes);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = ToSample(LittleEndian(data, i * bytes, bytes), bytes, encoding == floatPcm);
    }
    return New<AudioClip>(std::move(samples), LittleEndian(format, 2, 2), LittleEndian(format, 4, 4));
}

Ref<Object> AudioClip::LoadVorbis(const AssetFile& file) {
    int channels = 0, sampleRate = 0;
    int16_t* decoded = nullptr;
    const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(file.bytes.data()),
                                                static_cast<int>(file.bytes.size()), &channels, &sampleRate, &decoded);
    const std::unique_ptr<int16_t, decltype(&std::free)> owned(decoded, std::free);
    if (frames <= 0) throw Error("this is no Ogg Vorbis sound");
    return New<AudioClip>(std::vector(decoded, decoded + ptrdiff_t{frames} * channels), channels, sampleRate);
}

}  // namespace ringside
