#pragma once

#include "engine/audio/AudioSource.h"

namespace ringside {

/// The player on a sound's template: picks one of its clips by weight and plays it at the volume of its level. When the
/// sound ends it destroys or deactivates its object, and reports once.
///
/// Volume, mute and level changes reach a sound at its next `Play`.
class XAudioComponent : public Component {
public:
    enum class AudioCategory {
        None,
        MaleNormal,
        FemaleNormal,
        MaleLight,
        FemaleLight,
        MaleHeavy,
        FemaleHeavy,
        MaleSuperHeavy,
        FemaleSuperHeavy,
    };

    enum class VolumeLevel { Battle, Voice, UI, Music, VoiceSpecial };

    struct ClipProperty {
        static void Describe(Class<ClipProperty>& c);

        Ref<AudioClip> clip;
        /// A clip of no category suits every player.
        AudioCategory category = AudioCategory::None;
        int weight = 1;
        /// The running total of the weights up to here; 0 for a clip that is not eligible.
        int64_t accWeight = 0;
    };

    static void Describe(Class<XAudioComponent>& c);

    /// A level that does not exist throws.
    static float GetVolumeLevelValue(VolumeLevel idx);
    static void SetVolumeLevelValue(VolumeLevel idx, float value);

    void Play();
    void Stop();
    void SetCategory(AudioCategory cat);

    /// Added when the template has none.
    Ref<AudioSource> audioSource;
    std::vector<ClipProperty> clips;
    bool autoPlay = true;
    float delaySecond = 0;
    bool loop = false;
    /// Ends a looping sound; 0 for never.
    float playSecond = 0;
    bool autoDestroy = false;
    bool autoDeactive = true;
    bool useCategory = false;
    VolumeLevel volumeLevel = VolumeLevel::Battle;
    /// Back to 1 whenever the player is enabled.
    float volumeAdjust = 1;

    // Of the configuration that made this player.
    int id = 0;
    std::string path;
    Delegate<void(int)> finishCallback;

private:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void CalculateWeight();

    AudioCategory category = AudioCategory::None;
    float elapseTime_ = 0;
    bool played_ = false;
    int64_t totalWeight_ = 0;
};

}  // namespace ringside
