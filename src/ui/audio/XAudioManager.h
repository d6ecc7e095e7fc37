#pragma once

#include "ui/audio/XAudioComponent.h"

namespace ringside {

/// Plays the sounds that the scripts have registered, by id or by name. The static members work on `Instance`.
class XAudioManager : public Object {
public:
    struct XAudioConfig {
        int id = 0;
        std::string define;
        /// The template's path.
        std::string res;
        /// Whether a player is kept for the next time, in `audio`.
        bool cache = false;
        Ref<XAudioComponent> audio;

        template <class Visit>
        void ForEachReference(const Visit& visit) const {
            if (audio) visit(audio.Get());
        }
    };

    /// Hears the id when the sound stops.
    using Callback = Delegate<void(int)>;

    static void Describe(Class<XAudioManager>& c);
    static XAudioManager& Instance() { return Service<XAudioManager>(); }

    /// An id or a name that is taken throws.
    static void RegisterConfig(int id, const std::string& define, const std::string& resPath, bool cache);

    static void Play(int id, Callback callback = {});
    static void Play(const std::string& define, Callback callback = {});
    /// Every player of that id. They finish, and call back, in their next frame.
    static void Stop(int id);
    static Ref<AudioSource> GetAudio(int id);

    /// Forgets the configurations and destroys every player.
    void Initialize();
    /// Destroys every player.
    void ResetAudio();

    /// The parent of every player.
    Ref<Transform> objectContainer;

private:
    using Config = std::shared_ptr<XAudioConfig>;

    void Play(const Config& config, Callback callback);
    Task<> PlayAudio(Config config, Callback callback);
    std::vector<Ref<AudioSource>> ActiveSources(int id) const;

    std::map<std::string, Config> defineMap_;
    std::map<int, Config> idMap_;
};

}  // namespace ringside
