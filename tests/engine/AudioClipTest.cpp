#include <cmath>
#include <functional>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Files.h"
#include "support/EngineTest.h"
#include "support/Process.h"

namespace ringside {
namespace {

class AudioClipTest : public EngineTest {
protected:
    static std::string Bytes(uint32_t number, int count) {
        std::string bytes;
        for (; count-- > 0; number >>= 8) bytes += static_cast<char>(number);
        return bytes;
    }

    /// A WAV file, by default at 8,000 samples a second. `more` follows the bits of a sample in the format.
    static std::string Wav(int encoding, int channels, int blockSize, int bits, std::string_view data,
                           std::string_view more = "", int rate = 8000) {
        const std::string format = Bytes(encoding, 2) + Bytes(channels, 2) + Bytes(rate, 4) +
                                   Bytes(rate * blockSize, 4) + Bytes(blockSize, 2) + Bytes(bits, 2) +
                                   std::string(more);
        return "RIFF" + Bytes(0, 4) + "WAVEfmt " + Bytes(format.size(), 4) + format + "data" + Bytes(data.size(), 4) +
               std::string(data);
    }

    /// Loaded from a file of its own; null when it is refused.
    Ref<AudioClip> Load(const std::string& wav) {
        const std::string name = fmt::format("Sound{}", ++_count);
        WriteResource(name + ".wav", wav);
        return Assets::Load<AudioClip>(name);
    }

private:
    int _count = 0;
};

TEST_F(AudioClipTest, MoreChannelsAreMixedDownToStereoByTheirSpeakers) {
    // Of 16-bit samples, a mask of speakers (none for a plain format), and the one channel that is loud.
    const std::tuple<int, uint32_t, int, bool, bool> cases[] = {
        {6, 0, 0, true, false},                          // front left of 5.1
        {6, 0, 1, false, true},                          // front right
        {6, 0, 2, true, true},                           // centre
        {6, 0, 5, false, true},                          // back right
        {3, 1 << 0 | 1 << 1 | 1 << 8, 2, true, true},    // back centre
        {3, 1 << 0 | 1 << 1 | 1 << 10, 2, false, true},  // side right
    };
    for (const auto& [channels, mask, loud, left, right] : cases) {
        std::string data;
        for (int frame = 0; frame < 80; ++frame) {
            for (int channel = 0; channel < channels; ++channel) data += Bytes(channel == loud ? 10000 : 0, 2);
        }
        const std::string extension = Bytes(22, 2) + Bytes(16, 2) + Bytes(mask, 4) + Bytes(1, 2) + std::string(14, 'g');
        const Ref<AudioClip> clip = mask == 0 ? Load(Wav(1, channels, 2 * channels, 16, data))
                                              : Load(Wav(0xFFFE, channels, 2 * channels, 16, data, extension));
        ASSERT_TRUE(clip) << channels << ' ' << loud;
        EXPECT_EQ(clip->GetChannels(), 2);
        EXPECT_DOUBLE_EQ(clip->GetLength(), 0.01);
        const int16_t heardLeft = clip->GetSamples()[0], heardRight = clip->GetSamples()[1];
        EXPECT_EQ(heardLeft > 0, left) << channels << ' ' << loud;
        EXPECT_EQ(heardRight > 0, right) << channels << ' ' << loud;
        if (left && right) EXPECT_EQ(heardLeft, heardRight);
    }

    // Every channel at its loudest does not overflow.
    std::string loudest;
    for (int i = 0; i < 6 * 8; ++i) loudest += Bytes(0x8000, 2);
    const Ref<AudioClip> clip = Load(Wav(1, 6, 12, 16, loudest));
    EXPECT_LT(clip->GetSamples()[0], -32000);
    EXPECT_LT(clip->GetSamples()[1], -32000);
}

/// The energy of each channel of a clip.
std::vector<double> Energies(const AudioClip& clip) {
    std::vector<double> energies(clip.GetChannels());
    for (size_t i = 0; i < clip.GetSamples().size(); ++i) {
        energies[i % energies.size()] += std::pow(static_cast<double>(clip.GetSamples()[i]), 2);
    }
    return energies;
}

/// How much of the tone at `step` radians a sample one channel of `clip` holds: its amplitude.
double AmplitudeOf(const AudioClip& clip, int channel, double step) {
    double sum = 0;
    const size_t frames = clip.GetSamples().size() / clip.GetChannels();
    for (size_t frame = 0; frame < frames; ++frame) {
        sum += clip.GetSamples()[frame * clip.GetChannels() + channel] * std::sin(static_cast<double>(frame) * step);
    }
    return 2 * sum / static_cast<double>(frames);
}

class OggVorbisTest : public AudioClipTest {
protected:
    /// Half a second encoded by the encoder on the machine from a plain WAV file of 16-bit samples at 44,100 a second
    /// (at lower rates, the decoder that was linked before got 5.1 right), whose channels
    /// are in the order of the WAV format: front left, front right, centre, low frequency, then the back or side ones.
    /// The encoder puts them in the order of Vorbis.
    Ref<AudioClip> Encode(int channels, const std::function<int16_t(int frame, int channel)>& sample) {
        constexpr int rate = 44100;
        constexpr const char* encoder = "/usr/bin/oggenc";
        if (!Files::Exists(encoder)) {
            ADD_FAILURE() << encoder << " is missing: install vorbis-tools, which packages.txt lists";
            return nullptr;
        }
        std::string data;
        for (int frame = 0; frame < rate / 2; ++frame) {
            for (int channel = 0; channel < channels; ++channel)
                data += Bytes(static_cast<uint16_t>(sample(frame, channel)), 2);
        }
        const std::string wav = sandbox.Write("tone.wav", Wav(1, channels, 2 * channels, 16, data, "", rate));
        EXPECT_EQ(Process(encoder, {"--quiet", "-o", sandbox.Path("tone.ogg"), wav}).Wait(), 0);
        const std::string name = fmt::format("Tone{}", ++_count);
        WriteResource(name + ".ogg", Files::Read(sandbox.Path("tone.ogg")));
        return Assets::Load<AudioClip>(name);
    }

private:
    int _count = 0;
};

TEST_F(OggVorbisTest, FiveOneFromAnEncoderIsHeardFromEachOfItsSpeakers) {
    // Each channel but the low one has a tone of its own, which the low-pass of that channel would take.
    constexpr double steps[] = {0.11, 0.17, 0.23, 0, 0.29, 0.37};
    const Ref<AudioClip> clip = Encode(
        6, [&](int frame, int channel) { return static_cast<int16_t>(3000 * std::sin(frame * steps[channel])); });
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->GetChannels(), 2);
    // Mixed down by the places of the speakers: all of a front one to its side, 0.71 of the centre and of a back one,
    // all scaled by 1 / (1 + 3 × 0.71) so that no sum overflows.
    constexpr double half = 0.70710678, scale = 3000 / (1 + 3 * half);
    const std::pair<double, double> shares[] = {{1, 0}, {0, 1}, {half, half}, {0, 0}, {half, 0}, {0, half}};
    for (int channel : {0, 1, 2, 4, 5}) {
        EXPECT_NEAR(AmplitudeOf(*clip, 0, steps[channel]), scale * shares[channel].first, scale * 0.1) << channel;
        EXPECT_NEAR(AmplitudeOf(*clip, 1, steps[channel]), scale * shares[channel].second, scale * 0.1) << channel;
    }
}

TEST_F(OggVorbisTest, OneToEightChannelsFromAnEncoderKeepTheirSpeakers) {
    // A low tone on one channel, which the low-frequency channel keeps too.
    const struct {
        int channels, loud;
        bool left, right;
    } cases[] = {
        {1, 0, true, true},  {2, 0, true, false}, {2, 1, false, true}, {3, 0, true, false}, {3, 2, true, true},
        {4, 1, false, true}, {4, 3, false, true}, {5, 0, true, false}, {5, 4, false, true}, {6, 0, true, false},
        {6, 1, false, true}, {6, 2, true, true},  {6, 3, true, true},  {6, 4, true, false}, {6, 5, false, true},
        {7, 0, true, false}, {7, 6, false, true}, {8, 1, false, true}, {8, 6, true, false},
    };
    for (const auto& [channels, loud, left, right] : cases) {
        const Ref<AudioClip> clip = Encode(channels, [&](int frame, int channel) {
            return static_cast<int16_t>(channel == loud ? 10000 * std::sin(frame * 0.01) : 0);
        });
        ASSERT_TRUE(clip) << channels << ' ' << loud;
        EXPECT_EQ(clip->GetChannels(), std::min(channels, 2));
        EXPECT_NEAR(clip->GetLength(), 0.5, 0.01);
        const std::vector<double> energies = Energies(*clip);
        const double loudest = std::ranges::max(energies);
        EXPECT_GT(loudest, 22050 * 1e6) << channels << ' ' << loud;
        EXPECT_EQ(energies.front() > loudest / 100, left) << channels << ' ' << loud;
        EXPECT_EQ(energies.back() > loudest / 100, right) << channels << ' ' << loud;
    }
}

TEST_F(AudioClipTest, ImaAdpcmIsDecodedBlockByBlockOrRefusedWithTheReason) {
    // A first sample and a step index, then four bytes of eight steps, the low half of each byte first.
    const std::string header = Bytes(100, 2) + Bytes(0, 2);
    const std::string mono = Wav(0x11, 1, 8, 4, header + "\xF7\x80" + Bytes(0, 2) + Bytes(-5, 2) + Bytes(88, 2));
    const Ref<AudioClip> clip = Load(mono);
    ASSERT_TRUE(clip);
    EXPECT_THAT(clip->GetSamples(), testing::ElementsAre(100, 111, 81, 85, 82, 85, 88, 90, 92, -5));

    // Each channel has a header, and then its four bytes in turn.
    const Ref<AudioClip> stereo =
        Load(Wav(0x11, 2, 16, 4, Bytes(0, 4) + Bytes(1000, 2) + Bytes(0, 2) + "\x77\x77\x77\x77" + Bytes(0, 4)));
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->GetSamples().size(), 18);
    EXPECT_THAT(std::vector(stereo->GetSamples().begin(), stereo->GetSamples().begin() + 4),
                testing::ElementsAre(0, 1000, 11, 1000));

    const std::pair<std::string, const char*> refused[] = {
        {Wav(0x11, 1, 8, 4, Bytes(0, 2) + Bytes(89, 2) + Bytes(0, 4)), "step index 89"},
        {Wav(0x11, 1, 8, 3, Bytes(0, 8)), "IMA ADPCM of 3 bits"},
        {Wav(0x11, 1, 6, 4, Bytes(0, 6)), "block of 6 bytes"},
        {Wav(2, 1, 8, 4, Bytes(0, 8)), "encoding 0x2"},
    };
    for (const auto& [wav, reason] : refused) {
        EXPECT_FALSE(Load(wav)) << reason;
        EXPECT_TRUE(Logged(reason)) << reason;
    }
}

}  // namespace
}  // namespace ringside
