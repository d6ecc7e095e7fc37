/*
 * Turns WAV and Ogg Vorbis files in memory into clips of interleaved 16-bit samples with one or
 * two channels. Each loader decodes its format to samples of all channels, names the loudspeaker
 * of each channel, and hands both on to be mixed down where there are more than two. WAV data may
 * be integer PCM, 32-bit floating point or IMA ADPCM; Vorbis goes through a library that is loaded
 * on first use. The clip's constructor has the last word on the channel count and the sample rate,
 * and faults in a file are thrown as errors.
 */
#include "engine/audio/AudioClip.h"

// The header's own callbacks read through stdio, which the decoder here never does.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <bit>
#include <cstring>

#include "engine/assets/AssetFile.h"
#include "engine/core/SharedLibrary.h"

namespace ringside {
namespace {

// The loaders merely cap a rate at `INT32_MAX`, which is above this, so the constructor still
// refuses it.
constexpr int maxSampleRate = 384000;

// Reads up to four bytes, the lowest first, by starting from the highest: 34 12 gives 0x1234. Its
// length check is what stops a read past the end of a chunk or of the file.
uint32_t LittleEndian(std::string_view bytes, size_t at, size_t size) {
    if (at + size > bytes.size()) throw Error("the sound is cut short");
    uint32_t number = 0;
    while (size-- > 0) number = number << 8 | static_cast<unsigned char>(bytes[at + size]);
    return number;
}

// Walks the chunks from the front each time, so their order in the file does not matter. The
// result is a view into `wave`. A missing chunk ends in the "cut short" error, when the walk runs
// off the end.
std::string_view FindChunk(std::string_view wave, std::string_view id) {
    // The position is clamped because `substr` throws an exception of its own when it starts
    // beyond the end.
    if (!wave.starts_with("RIFF") || wave.substr(std::min<size_t>(8, wave.size()), 4) != "WAVE") {
        throw Error("this is no WAV file");
    }
    for (size_t at = 12;;) {
        const size_t size = LittleEndian(wave, at + 4, 4);
        if (at + 8 + size > wave.size()) throw Error("the sound is cut short");
        if (wave.substr(at, 4) == id) return wave.substr(at + 8, size);
        // Chunks start at even offsets, so an odd size is followed by a padding byte: a chunk of 5
        // bytes at 12 puts the next at 12 + 8 + 5 + 1 = 26.
        at += 8 + size + size % 2;
    }
}

// Brings a sample of one to four bytes to 16 bits. Wider integers lose their low bytes: 24 bits
// are shifted by 8, 32 bits by 16. An 8-bit 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
// A float of 1.0 becomes 32767, and louder ones are clamped.
int16_t ToSample(uint32_t bits, size_t bytes, bool isFloat) {
    if (isFloat)
        return static_cast<int16_t>(std::clamp(RoundToInt(std::bit_cast<float>(bits) * 32767.0), -32768, 32767));
    // Only 8-bit samples are unsigned.
    return static_cast<int16_t>(bytes == 1 ? (bits - 128) << 8 : bits >> 8 * (bytes - 2));
}

/// The places of loudspeakers, in the order of the bits of a WAV file's channel mask.
enum Speaker : uint8_t {
    FrontLeft,
    FrontRight,
    FrontCentre,
    LowFrequency,
    BackLeft,
    BackRight,
    FrontLeftOfCentre,
    FrontRightOfCentre,
    BackCentre,
    SideLeft,
    SideRight,
    TopCentre,
    TopFrontLeft,
    TopFrontCentre,
    TopFrontRight,
    TopBackLeft,
    TopBackCentre,
    TopBackRight,
    speakerCount
};

/// How much of a speaker goes to the left and to the right.
std::pair<float, float> StereoShare(Speaker speaker) {
    // The square root of one half: a centre speaker at this share on both sides keeps its power,
    // as the two squares add up to 1.
    constexpr float half = 0.70710678f;
    switch (speaker) {
        case FrontLeft:
        case FrontLeftOfCentre: return {1, 0};
        case FrontRight:
        case FrontRightOfCentre: return {0, 1};
        case BackLeft:
        case SideLeft:
        case TopFrontLeft:
        case TopBackLeft: return {half, 0};
        case BackRight:
        case SideRight:
        case TopFrontRight:
        case TopBackRight: return {0, half};
        // The speakers on the middle line, and the low frequencies, go to both sides alike.
        default: return {half, half};
    }
}

/// Mixes more than two channels down to left and right, scaled so that no sum can overflow.
std::vector<int16_t> MixToStereo(const std::vector<int16_t>& samples, const std::vector<Speaker>& speakers) {
    const size_t channels = speakers.size();
    std::vector<std::pair<float, float>> shares;
    float left = 0, right = 0;
    for (const Speaker speaker : speakers) {
        const auto& share = shares.emplace_back(StereoShare(speaker));
        left += share.first;
        right += share.second;
    }
    // The larger side sets one scale for both, which keeps the balance. For front left, right and
    // centre, low frequency, back left and right, each side sums to 1 + 3 * 0.707 = 3.12, so the
    // scale is about 0.32. The 1 keeps a quiet layout from being made louder.
    const float scale = 1 / std::max({left, right, 1.f});

    std::vector<int16_t> mixed;
    mixed.reserve(samples.size() / channels * 2);
    // An incomplete frame at the end is left out.
    for (size_t frame = 0; frame + channels <= samples.size(); frame += channels) {
        float sums[2] = {};
        for (size_t channel = 0; channel < channels; ++channel) {
            sums[0] += static_cast<float>(samples[frame + channel]) * shares[channel].first;
            sums[1] += static_cast<float>(samples[frame + channel]) * shares[channel].second;
        }
        for (const float sum : sums)
            mixed.push_back(static_cast<int16_t>(std::clamp(RoundToInt(sum * scale), -32768, 32767)));
    }
    return mixed;
}

/// What a clip can be made of: one or two channels, or more, mixed down.
Ref<AudioClip> MakeClip(std::vector<int16_t> samples, const std::vector<Speaker>& speakers, int sampleRate) {
    // One or two channels pass through unmixed, whatever speakers they were given.
    if (speakers.size() <= 2) return New<AudioClip>(std::move(samples), static_cast<int>(speakers.size()), sampleRate);
    return New<AudioClip>(MixToStereo(samples, speakers), 2, sampleRate);
}

/// The speakers of a WAV file's channels: those of the mask in order, or else the first ones.
std::vector<Speaker> SpeakersOfMask(size_t channels, uint32_t mask) {
    if (channels == 0 || channels > speakerCount) throw Error("a sound of {} channels cannot be played", channels);
    std::vector<Speaker> speakers;
    // A mask of 0x33 with four channels picks bits 0, 1, 4 and 5: front left, front right, back
    // left, back right. A mask of 0 takes the speakers from bit 0 on, and bits beyond the channel
    // count are ignored.
    for (int bit = 0; bit < speakerCount && speakers.size() < channels; ++bit) {
        if (mask == 0 || (mask >> bit & 1) != 0) speakers.push_back(static_cast<Speaker>(bit));
    }
    // A channel beyond the mask belongs to no speaker, and is heard from the middle.
    speakers.resize(channels, FrontCentre);
    return speakers;
}

/// The speakers of an Ogg Vorbis stream's channels, in the order that the format gives them.
std::vector<Speaker> SpeakersOfVorbis(int channels) {
    // Indexed by the number of channels less one. The order must match that of the decoded
    // samples, since the mixing pairs them by position.
    static const std::vector<Speaker> layouts[] = {
        {FrontCentre},
        {FrontLeft, FrontRight},
        {FrontLeft, FrontCentre, FrontRight},
        {FrontLeft, FrontRight, BackLeft, BackRight},
        {FrontLeft, FrontCentre, FrontRight, BackLeft, BackRight},
        {FrontLeft, FrontCentre, FrontRight, BackLeft, BackRight, LowFrequency},
        {FrontLeft, FrontCentre, FrontRight, SideLeft, SideRight, BackCentre, LowFrequency},
        {FrontLeft, FrontCentre, FrontRight, SideLeft, SideRight, BackLeft, BackRight, LowFrequency},
    };
    if (channels < 1 || channels > std::ssize(layouts))
        throw Error("the speakers of {} channels are not known, so the sound cannot be mixed", channels);
    return layouts[channels - 1];
}

// One list serves both the members of `VorbisFile` and their loading, so a function added here
// reaches both.
#define RINGSIDE_VORBISFILE_FUNCTIONS(X) X(, ov_open_callbacks) X(, ov_clear) X(, ov_info) X(, ov_read)

/// The reference decoder of Vorbis, opened at the first sound of that kind rather than linked.
struct VorbisFile {
    RINGSIDE_VORBISFILE_FUNCTIONS(RINGSIDE_FUNCTION_MEMBER)
};

const VorbisFile& Vorbis() {
    // Initialised once, at the first call. If that throws, the next call tries again.
    static const VorbisFile vorbis = RINGSIDE_LIBRARY(VorbisFile, RINGSIDE_VORBISFILE_FUNCTIONS, "libvorbisfile.so.3");
    return vorbis;
}

/// The bytes of a file in memory, as the decoder reads them.
struct MemoryStream {
    // Works like `fread`: it copies what is left at most, and returns the number of whole items.
    // `at` stays within `bytes`, so the subtraction cannot wrap.
    static size_t Read(void* into, size_t size, size_t count, void* stream) {
        auto& self = *static_cast<MemoryStream*>(stream);
        const size_t bytes = std::min(size * count, self.bytes.size() - self.at);
        std::memcpy(into, self.bytes.data() + self.at, bytes);
        self.at += bytes;
        return size == 0 ? 0 : bytes / size;
    }
    static int Seek(void* stream, ogg_int64_t offset, int whence) {
        auto& self = *static_cast<MemoryStream*>(stream);
        const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? self.at : std::ssize(self.bytes);
        // The end itself is a valid position; beyond it or before the start the call fails and
        // `at` stays as it was.
        if (offset < -base || base + offset > std::ssize(self.bytes)) return -1;
        self.at = static_cast<size_t>(base + offset);
        return 0;
    }
    static long Tell(void* stream) { return static_cast<long>(static_cast<MemoryStream*>(stream)->at); }

    std::string_view bytes;
    size_t at = 0;
};

/// Interleaved 16-bit samples of every channel, in the order that the format gives them.
std::vector<int16_t> DecodeVorbis(std::string_view bytes, int& channels, int& sampleRate) {
    const VorbisFile& vorbis = Vorbis();
    MemoryStream stream{bytes};
    OggVorbis_File file;
    // There is no close callback, as the memory belongs to the caller.
    if (vorbis.ov_open_callbacks(&stream, &file, nullptr, 0,
                                 {&MemoryStream::Read, &MemoryStream::Seek, nullptr, &MemoryStream::Tell}) != 0) {
        throw Error("this is no Ogg Vorbis sound");
    }
    // Made only after the file has opened, so that `ov_clear` runs on every way out from here, the
    // throws included. `stream` is declared earlier and therefore outlives it.
    const std::unique_ptr<OggVorbis_File, int (*)(OggVorbis_File*)> owned(&file, vorbis.ov_clear);
    const vorbis_info* info = vorbis.ov_info(&file, -1);
    channels = info->channels;
    sampleRate = static_cast<int>(std::min<long>(info->rate, INT32_MAX));

    std::vector<int16_t> samples;
    char buffer[16 * 1024];
    for (int section = 0;;) {
        // The arguments ask for little-endian, two-byte, signed samples, which are copied below as
        // they are. The result counts bytes, not samples.
        const long read = vorbis.ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
        if (read == 0) break;
        // A gap in the stream is heard as one; only damage ends the sound.
        if (read == OV_HOLE) continue;
        if (read < 0) throw Error("the sound is damaged after {} samples", samples.size() / std::max(channels, 1));
        // An Ogg file may chain several streams. One with another number of channels would break
        // the interleaving of `samples`.
        if (vorbis.ov_info(&file, section)->channels != channels)
            throw Error("the sound changes its number of channels midway");
        const size_t at = samples.size();
        samples.resize(at + static_cast<size_t>(read) / 2);
        std::memcpy(samples.data() + at, buffer, static_cast<size_t>(read) / 2 * 2);
    }
    // Keeps whole frames only; the `max` guards the division against a count of zero.
    samples.resize(samples.size() - samples.size() % std::max(channels, 1));
    return samples;
}

constexpr int16_t imaSteps[] = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767,
};
// Indexed by a code's low three bits: small differences make the step finer by one, large ones
// coarser by up to eight places.
constexpr int imaIndexChanges[] = {-1, -1, -1, -1, 2, 4, 6, 8};

/// One channel's state in IMA ADPCM.
struct ImaChannel {
    int predicted;
    int index;

    // The low bits of `code` add a quarter, a half and the whole of the step to a fixed eighth;
    // bit 8 makes the difference negative. From 0 at index 0, where the step is 7, code 7 gives 0
    // + 1 + 3 + 7 = 11 and moves the index to 8. The step must be read before the index moves, and
    // both values are clamped, so that the table is not overrun.
    int16_t Decode(uint8_t code) {
        const int step = imaSteps[index];
        int difference = step >> 3;
        if ((code & 1) != 0) difference += step >> 2;
        if ((code & 2) != 0) difference += step >> 1;
        if ((code & 4) != 0) difference += step;
        predicted = std::clamp(predicted + ((code & 8) != 0 ? -difference : difference), -32768, 32767);
        index = std::clamp(index + imaIndexChanges[code & 7], 0, static_cast<int>(std::size(imaSteps)) - 1);
        return static_cast<int16_t>(predicted);
    }
};

/// Each block starts with every channel's first sample and step, and then gives four bytes of each channel in turn,
/// two samples to a byte, the low half first. The last block may be short.
std::vector<int16_t> DecodeIma(std::string_view data, size_t channels, size_t blockSize) {
    // Also the size of a group, as both take four bytes a channel. For two channels and blocks of
    // 1024 bytes it is 8, which leaves 127 groups, or 1 + 127 * 8 = 1017 samples a channel.
    // `channels` must not be 0, or the remainder below would divide by zero.
    const size_t header = 4 * channels;
    if (blockSize <= header || (blockSize - header) % header != 0)
        throw Error("a block of {} bytes does not suit IMA ADPCM of {} channels", blockSize, channels);

    std::vector<int16_t> samples;
    for (size_t start = 0; start + header <= data.size(); start += blockSize) {
        // `substr` shortens the last block to what is there; an incomplete group at its end is not
        // decoded.
        const std::string_view block = data.substr(start, blockSize);
        std::vector<ImaChannel> states;
        for (size_t channel = 0; channel < channels; ++channel) {
            const auto first = static_cast<int16_t>(LittleEndian(block, 4 * channel, 2));
            const auto index = static_cast<int>(LittleEndian(block, 4 * channel + 2, 1));
            // The index comes from the file and goes straight into `imaSteps` at the first code.
            if (index >= std::ssize(imaSteps)) throw Error("a block's step index {} is out of range", index);
            states.push_back({first, index});
            // The first sample counts as output too, so the block headers together make up one
            // frame.
            samples.push_back(first);
        }
        // Eight samples of each channel to a group.
        for (size_t group = header; group + header <= block.size(); group += header) {
            std::array<int16_t, 8> decoded{};
            const size_t frame = samples.size();
            samples.resize(frame + 8 * channels);
            for (size_t channel = 0; channel < channels; ++channel) {
                for (size_t i = 0; i < 4; ++i) {
                    const auto byte = static_cast<uint8_t>(block[group + 4 * channel + i]);
                    decoded[2 * i] = states[channel].Decode(byte & 15);
                    decoded[2 * i + 1] = states[channel].Decode(byte >> 4);
                }
                // Spreads the channel's run of eight over the frames: with two channels, sample 3
                // of channel 1 lands at `frame + 7`.
                for (size_t i = 0; i < 8; ++i) samples[frame + i * channels + channel] = decoded[i];
            }
        }
    }
    return samples;
}

}  // namespace

AudioClip::AudioClip(std::vector<int16_t> samples, int channels, int sampleRate)
    : _samples(std::move(samples)), _channels(channels), _sampleRate(sampleRate) {
    // Must come before the remainder below, which would divide by zero for no channels.
    if (channels != 1 && channels != 2) throw Error("a sound has one or two channels, not {}", channels);
    if (sampleRate < 1 || sampleRate > maxSampleRate) throw Error("{} samples a second cannot be played", sampleRate);
    // Drops an incomplete last frame, so that the count of samples is a multiple of the channels.
    _samples.resize(_samples.size() - _samples.size() % channels);
}

Ref<Object> AudioClip::LoadWav(const AssetFile& file) {
    constexpr uint32_t integerPcm = 1, floatPcm = 3, imaAdpcm = 0x11, extensible = 0xFFFE;

    const std::string_view format = FindChunk(file.bytes, "fmt ");
    // The extensible form gives the true encoding at 24, in the first two bytes of a longer
    // identifier, and the channel mask at 20. A format chunk too short for these throws in
    // `LittleEndian`.
    const bool isExtensible = LittleEndian(format, 0, 2) == extensible;
    const uint32_t encoding = LittleEndian(format, isExtensible ? 24 : 0, 2);
    const size_t channels = LittleEndian(format, 2, 2);
    const auto sampleRate = static_cast<int>(std::min<uint32_t>(LittleEndian(format, 4, 4), INT32_MAX));
    const size_t bits = LittleEndian(format, 14, 2);
    // Also refuses 0 channels and more than 18, so it has to come before `DecodeIma`, which
    // divides by a multiple of the count.
    const std::vector<Speaker> speakers = SpeakersOfMask(channels, isExtensible ? LittleEndian(format, 20, 4) : 0);
    const std::string_view data = FindChunk(file.bytes, "data");

    if (encoding == imaAdpcm) {
        if (bits != 4) throw Error("IMA ADPCM of {} bits a sample is not read, only of 4", bits);
        std::vector<int16_t> samples = DecodeIma(data, channels, LittleEndian(format, 12, 2));
        return MakeClip(std::move(samples), speakers, sampleRate);
    }
    const size_t bytes = bits / 8;
    // At least one byte keeps the division below from being by zero, and at most four fit the 32
    // bits that `LittleEndian` returns.
    if (!(encoding == integerPcm && bytes >= 1 && bytes <= 4) && !(encoding == floatPcm && bytes == 4)) {
        throw Error(
            "the encoding {:#x} of {} bits is not read: only PCM of up to 32 bits, 32-bit floating point and "
            "IMA ADPCM are",
            encoding, bits);
    }
    // The division rounds down, so the bytes of a cut-off last sample are ignored.
    std::vector<int16_t> samples(data.size() / bytes);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = ToSample(LittleEndian(data, i * bytes, bytes), bytes, encoding == floatPcm);
    }
    return MakeClip(std::move(samples), speakers, sampleRate);
}

Ref<Object> AudioClip::LoadVorbis(const AssetFile& file) {
    int channels = 0, sampleRate = 0;
    // Fills in `channels` and `sampleRate`, so it has to run before the speakers are looked up.
    std::vector<int16_t> samples = DecodeVorbis(file.bytes, channels, sampleRate);
    return MakeClip(std::move(samples), SpeakersOfVorbis(channels), sampleRate);
}

}  // namespace ringside
