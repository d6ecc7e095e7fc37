#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "support/EngineTest.h"

namespace ringside {
namespace {

class AudioClipTest : public EngineTest {
protected:
    static std::string Bytes(uint32_t number, int count) {
        std::string bytes;
        for (; count-- > 0; number >>= 8) bytes += static_cast<char>(number);
        return bytes;
    }

    /// A WAV file at 8,000 samples a second. `more` follows the bits of a sample in the format.
    static std::string Wav(int encoding, int channels, int blockSize, int bits, std::string_view data,
                           std::string_view more = "") {
        const std::string format = Bytes(encoding, 2) + Bytes(channels, 2) + Bytes(8000, 4) +
                                   Bytes(8000 * blockSize, 4) + Bytes(blockSize, 2) + Bytes(bits, 2) +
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
