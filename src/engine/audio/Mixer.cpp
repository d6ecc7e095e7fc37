/*
 * Turns clips into OpenAL sources and keeps the one device they play on. Play opens the default
 * device at its first call, while Listen puts a loopback device in its place, which Hear then
 * renders from. Each voice owns a source and a buffer and shares the device, so the context
 * outlives them.
 */
#include "engine/audio/Mixer.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/core/Application.h"
#include "engine/core/SharedLibrary.h"

namespace ringside {
namespace {

// clang-format off
#define RINGSIDE_OPENAL_FUNCTIONS(X)                                                                                   \
    X(, alcOpenDevice) X(, alcLoopbackOpenDeviceSOFT) X(, alcCloseDevice) X(, alcCreateContext)                        \
    X(, alcDestroyContext) X(, alcMakeContextCurrent) X(, alcGetCurrentContext) X(, alcRenderSamplesSOFT)              \
    X(, alGetError) X(, alGenBuffers) X(, alDeleteBuffers) X(, alBufferData) X(, alGenSources)                         \
    X(, alDeleteSources) X(, alSourcei) X(, alSourcef) X(, alGetSourcei) X(, alSourcePlay)
// clang-format on

/// The sound library's functions. It is opened at the first sound rather than linked, since a start needs none.
struct OpenAl {
    RINGSIDE_OPENAL_FUNCTIONS(RINGSIDE_FUNCTION_MEMBER)
};

/// Throws when the library is missing.
const OpenAl& Al() {
    // Set once at the first call. If opening throws, the static stays unset and the next call
    // tries again.
    static const OpenAl al = RINGSIDE_LIBRARY(OpenAl, RINGSIDE_OPENAL_FUNCTIONS, "libopenal.so.1");
    return al;
}

}  // namespace

class Mixer::Device {
public:
    /// Null when `handle` is, or cannot be used.
    static std::shared_ptr<Device> Open(ALCdevice* handle, const ALCint* attributes) {
        if (!handle) return nullptr;
        const auto device = std::make_shared<Device>(handle, attributes);
        // When there is no context or it cannot be made current, dropping `device` here runs its
        // destructor, which closes the handle.
        return device->_context && Al().alcMakeContextCurrent(device->_context) ? device : nullptr;
    }

    Device(ALCdevice* handle, const ALCint* attributes)
        : _handle(handle), _context(Al().alcCreateContext(handle, attributes)) {}
    Device(const Device&) = delete;
    ~Device() {
        // Only its own context is taken off: when Listen replaces a device, the new context is
        // already current as the old device goes. The context has to be destroyed before its
        // device is closed.
        if (Al().alcGetCurrentContext() == _context) Al().alcMakeContextCurrent(nullptr);
        if (_context) Al().alcDestroyContext(_context);
        Al().alcCloseDevice(_handle);
    }

    ALCdevice* GetHandle() const { return _handle; }

private:
    ALCdevice* _handle;
    ALCcontext* _context;
};

Mixer::Voice::Voice(std::shared_ptr<Device> device, const AudioClip& clip) : _device(std::move(device)) {
    // OpenAL keeps the first error until it is read. Clearing it here lets Start answer for this
    // voice's whole setup, from making the buffer to playing.
    Al().alGetError();
    Al().alGenBuffers(1, &_buffer);
    Al().alGenSources(1, &_source);
    const std::span samples(clip.GetSamples());
    // OpenAL copies the samples, so the clip need not outlive the voice. The size is in bytes: one
    // second of stereo at 48000 is 96000 samples and 192000 bytes.
    Al().alBufferData(_buffer, clip.GetChannels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                      static_cast<ALsizei>(samples.size_bytes()), clip.GetSampleRate());
    Al().alSourcei(_source, AL_BUFFER, static_cast<ALint>(_buffer));
}

Mixer::Voice::~Voice() {
    // The source goes first, since OpenAL refuses to delete a buffer that is still attached to
    // one.
    Al().alDeleteSources(1, &_source);
    Al().alDeleteBuffers(1, &_buffer);
}

void Mixer::Voice::Configure(float volume, bool loop) const {
    Al().alSourcef(_source, AL_GAIN, volume);
    Al().alSourcei(_source, AL_LOOPING, loop);
}

bool Mixer::Voice::Start() const {
    Al().alSourcePlay(_source);
    return Al().alGetError() == AL_NO_ERROR;
}

bool Mixer::Voice::IsPlaying() const {
    // The value that stands if the query fails, so a broken source counts as not playing.
    ALint state = AL_STOPPED;
    Al().alGetSourcei(_source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

std::unique_ptr<Mixer::Voice> Mixer::Play(const AudioClip& clip, float volume, bool loop) {
    // The flag is set before the attempt, so a failure is neither retried nor logged at every
    // sound. After Listen it is already set, and the loopback device stays.
    if (!std::exchange(_hasLooked, true) && !Application::Options().headless) {
        try {
            _device = Device::Open(Al().alcOpenDevice(nullptr), nullptr);
        } catch (const Error&) {
            // Without the library there is no device either.
        }
        if (!_device) Log::Warning("There is no sound device, so the game is silent.");
    }
    if (!_device) return nullptr;

    auto voice = std::make_unique<Voice>(_device, clip);
    voice->Configure(volume, loop);
    // A voice that failed is destroyed here, which frees its source and buffer.
    return voice->Start() ? std::move(voice) : nullptr;
}

void Mixer::Listen() {
    // clang-format off
    const ALCint attributes[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT,
        ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
        ALC_FREQUENCY, listeningRate,
        0,
    };
    // clang-format on
    _hasLooked = true;
    // Unlike Play, this ignores the headless option and lets the error of a missing library
    // through.
    _device = Device::Open(Al().alcLoopbackOpenDeviceSOFT(nullptr), attributes);
    if (!_device) throw Error("the sound library cannot mix into memory");
}

std::vector<float> Mixer::Hear(double seconds) {
    // One channel makes one float per frame: 0.5 seconds gives 24000. Without a device they stay
    // zero, which is silence.
    std::vector<float> samples(RoundToInt(seconds * listeningRate));
    if (_device) Al().alcRenderSamplesSOFT(_device->GetHandle(), samples.data(), static_cast<ALCsizei>(samples.size()));
    return samples;
}

}  // namespace ringside
