/*
 * Builds small WAV files in memory, stores them as built-in resources and plays them through
 * XAudioComponent and XAudioManager, mostly from Lua. Results are read in three ways: as the level
 * the mixer puts out, as the number of frames a sound lasts, and as the number of players under
 * the manager's container. The fixture makes the sounds and the container before a test body runs.
 */
#include "engine/assets/Assets.h"
#include "engine/core/Files.h"
#include "support/EngineTest.h"
#include "ui/audio/XAudioManager.h"

namespace ringside {
namespace {

// Gives the number's low byte first, as WAV files store it: Bytes(8000, 4) is 40 1F 00 00. Bytes
// beyond the number's own are zero.
std::string Bytes(uint32_t number, int count) {
    std::string bytes;
    for (; count-- > 0; number >>= 8) bytes += static_cast<char>(number);
    return bytes;
}

/// A tenth of a second of one sample value, at 8,000 samples a second.
std::string Wave(int encoding, int sampleBytes, uint32_t sample) {
    // 800 samples at 8,000 a second make the 0.1 s that the tests below count on.
    std::string data;
    for (int i = 0; i < 800; ++i) data += Bytes(sample, sampleBytes);
    // The overall size and the six bytes after the sample rate are left zero, so a reader cannot
    // lean on them. The chunk "odd " has a length of 1 and a padding byte after it; a reader that
    // does not skip the padding misses the data chunk.
    return "RIFF" + Bytes(0, 4) + "WAVEfmt " + Bytes(16, 4) + Bytes(encoding, 2) + Bytes(1, 2) + Bytes(8000, 4) +
           Bytes(0, 6) + Bytes(sampleBytes * 8, 2) + "odd " + Bytes(1, 4) + "x." + "data" + Bytes(data.size(), 4) +
           data;
}

class AudioTest : public EngineTest {
protected:
    AudioTest() {
        // 16384 is half of full scale for 16 bits, and Soft is a quarter of Loud.
        WriteResource("Loud.wav", Wave(1, 2, 16384));
        WriteResource("Soft.wav", Wave(1, 2, 4096));
        WriteResource("Beep.json", R"({"class": "SceneObject", "components": [
            {"class": "XAudioComponent", "clips": [{"clip": "Loud"}]}]})");
        XAudioManager::Instance().objectContainer = SceneObject::Create("Sounds")->GetTransform();
    }

    // Counts the container's children whether they sound or not. It is static so that lambdas
    // without a capture can call it.
    static size_t Players() { return XAudioManager::Instance().objectContainer->GetChildren().size(); }

    /// The level at the end of the next thirtieth of a second.
    static float Hear() { return Service<Mixer>().Hear(1.0 / 30).back(); }
};

TEST_F(AudioTest, ClipsDecodeOrAreReported) {
    // Each value is half of full scale in its own format, so all must decode to 16384. Eight-bit
    // samples are unsigned around 128, hence 128 + 64 = 192; encoding 3 is floating point, and
    // 0x3F000000 is 0.5f.
    for (const auto& [encoding, bytes, half] :
         {std::tuple{1, 1, 192u}, {1, 2, 0x4000u}, {1, 3, 0x400000u}, {1, 4, 0x40000000u}, {3, 4, 0x3F000000u}}) {
        WriteResource("Any.wav", Wave(encoding, bytes, half));
        const auto clip = Assets::Load<AudioClip>("Any");
        EXPECT_EQ(clip->GetSamples().back(), 16384);
        EXPECT_DOUBLE_EQ(clip->GetLength(), 0.1);
    }
    const std::string music = Files::Read(Built("package/resources/Sounds/Clips/Music.ogg"));
    WriteResource("Music.ogg", music);
    EXPECT_NEAR(Assets::Load<AudioClip>("Music")->GetLength(), 17.14, 0.01);

    // A bare tag, an encoding other than 1 and 3, a WAV cut 45 bytes into its 1,600 bytes of data,
    // and the start of an Ogg file. Both decoders get each of them.
    for (const std::string& broken :
         {std::string("RIFF"), Wave(2, 2, 0), Wave(1, 2, 0).substr(0, 99), music.substr(0, 99)}) {
        WriteResource("Wav.wav", broken);
        WriteResource("Ogg.ogg", broken);
        EXPECT_FALSE(Assets::Load<AudioClip>("Wav") || Assets::Load<AudioClip>("Ogg"));
        EXPECT_TRUE(Logged("Wav.wav: ") && Logged("Ogg.ogg: "));
    }
}

TEST_F(AudioTest, WhatIsHeardFollowsTheLevelTheCategoryAndTheMute) {
    Service<Mixer>().Listen();
    SetGlobal("player", Spawn(R"({"components": [{"class": "XAudioComponent", "autoPlay": false, "loop": true,
        "volumeLevel": "UI", "clips": [{"clip": "Loud", "category": "MaleHeavy"}, {"clip": "Soft", "category": "MaleLight"},
        {"clip": "Soft", "weight": 0}]}]})")
                            ->GetComponent<XAudioComponent>());
    RunLua("player:SetCategory(5); player:Play()");
    const float loud = Hear();
    EXPECT_GT(loud, 0.2f);

    RunLua("XAudioComponent.SetVolumeLevelValue(XAudioComponent.VolumeLevel.UI, 0.4)");
    // Seven calls cover more than 0.2 s, twice the clip's length, so this also shows that it
    // loops. The new level does not reach a sound that is already playing.
    for (int i = 0; i < 6; ++i) Hear();
    EXPECT_NEAR(Hear(), loud, 0.01);
    RunLua("player:SetCategory(3); player:Play()");
    // Soft gives a quarter, and the lowered level, which counts from this Play on, gives the other
    // half.
    EXPECT_NEAR(Hear(), loud / 8, 0.01);

    RunLua("player.audioSource:Stop(); XAudioComponent.globalMute = true; player:Play()");
    EXPECT_NEAR(Hear(), 0, 0.001);
    EXPECT_THAT([&] { RunLua("XAudioComponent.GetVolumeLevelValue(5)"); }, FailsWith("no volume level 5"));
}

TEST_F(AudioTest, WithoutADeviceSoundsTakeTheirTime) {
    // Unlooped, the clip ends after its own 0.1 s, or 3 frames, though playSecond allows a whole
    // second. A delay is added to the clip's length. Looped, it goes on until playSecond is over.
    const std::pair<const char*, int> cases[] = {
        {R"("playSecond": 1)", 3},
        {R"("delaySecond": 0.19)", 10},
        {R"("loop": true, "playSecond": 0.49)", 16},
    };
    for (const auto& [fields, frames] : cases) {
        const Ref<SceneObject> sound = Spawn(fmt::format(
            R"({{"components": [{{"class": "XAudioComponent", "clips": [{{"clip": "Loud"}}], {}}}]}})", fields));
        const int start = Clock::FrameCount();
        // The result needs no check: a sound that never ends runs to StepUntil's limit and fails
        // the frame count below.
        StepUntil([&] { return !sound->IsActiveSelf(); });
        EXPECT_EQ(Clock::FrameCount() - start, frames) << fields;
    }
}

TEST_F(AudioTest, ACachedSoundReusesItsPlayerAndMayBeReplayedFromItsCallback) {
    RunLua(R"(
        XAudioManager.RegisterConfig(1, "beep", "Beep", true)
        ends, sources = 0, {}
        local function again(id)
            ends = ends + id
            if ends < 3 then XAudioManager.Play(id, again); sources[XAudioManager.GetAudio(id)] = true end
        end
        XAudioManager.Play("beep", again)
    )");
    Step(30);
    // Asking for the key after the first one gives nil when the table has a single key, so the
    // replays all ran on one player. The inner parentheses cut next() down to its first result.
    RunLua("assert(ends == 3 and next(sources, (next(sources))) == nil and not XAudioManager.GetAudio(1))");

    // Two sounds at once need two players. When both have ended, one is kept for reuse and the
    // other is gone.
    RunLua("XAudioManager.Play(1); XAudioManager.Play(1)");
    EXPECT_TRUE(StepUntil([] { return Players() == 2; }));
    Step(10);
    EXPECT_EQ(Players(), 1u);
}

TEST_F(AudioTest, StopEndsEveryPlayerOfAnIdAndFailuresAreLogged) {
    RunLua(R"(
        ends = 0
        XAudioManager.RegisterConfig(2, "plain", "Beep", false)
        for _ = 1, 2 do XAudioManager.Play(2, function() ends = ends + 1 end) end
    )");
    EXPECT_TRUE(StepUntil([] { return Players() == 2; }));
    // Both players end here and both callbacks still run. This id is registered with false as its
    // last argument, and no player is kept.
    RunLua("XAudioManager.Stop(2)");
    Step();
    EXPECT_EQ(RunLua("return ends"), Value(2.0));
    EXPECT_EQ(Players(), 0u);

    // An id cannot be registered twice, even under another name. Id 3 is known but its asset does
    // not exist; 9 and "nine" are unknown as an id and as a name.
    RunLua(R"(
        assert(not pcall(XAudioManager.RegisterConfig, 2, "other", "Beep", false))
        XAudioManager.RegisterConfig(3, "gone", "Gone", false)
        XAudioManager.Play("gone"); XAudioManager.Play(9); XAudioManager.Play("nine")
    )");
    Step(2);
    EXPECT_TRUE(Logged("Can't find id(9) audio config!") && Logged("Can't find define(nine) audio config!"));
    EXPECT_TRUE(Logged("Can't find gone in Resources") && Logged("[XAudioManager.PlayAudio]: Gone Can't Load!"));
}

}  // namespace
}  // namespace ringside
