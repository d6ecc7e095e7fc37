#pragma once

#include "engine/audio/AudioClip.h"

namespace ringside {

/// The sound device, opened when the first sound plays. A headless run has none, and a machine may have none.
class Mixer {
public:
    class Device;

    /// One sound on its way to the device. It falls silent with this object.
    class Voice {
    public:
        Voice(std::shared_ptr<Device> device, const AudioClip& clip);
        Voice(const Voice&) = delete;
        ~Voice();

        void Configure(float volume, bool loop) const;
        bool Start() const;
        bool IsPlaying() const;

    private:
        std::shared_ptr<Device> _device;
        unsigned _source = 0;
        unsigned _buffer = 0;
    };

    static constexpr int listeningRate = 48000;

    /// Null when the sound cannot be heard: there is no device, or it has no voice to spare.
    std::unique_ptr<Voice> Play(const AudioClip& clip, float volume, bool loop);

    /// From now on sounds go to `Hear`, and advance only as far as it has mixed them.
    void Listen();
    /// Mixes the next `seconds` into one channel at `listeningRate`.
    std::vector<float> Hear(double seconds);

private:
    std::shared_ptr<Device> _device;
    bool _hasLooked = false;
};

}  // namespace ringside
