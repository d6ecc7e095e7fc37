/*
 * Runs one sound from its start to its report. CalculateWeight prepares running totals over the
 * clips, Play draws from them, and Update notices the end and calls Stop, which retires the object
 * and then calls back. OnEnable starts a new round, so switching the object off and on replays it.
 * Mute, global volume and the level volumes are shared by all players through one Loudness
 * service.
 */
#include "ui/audio/XAudioComponent.h"

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"

namespace ringside {
namespace {

struct Loudness {
    bool globalMute = false;
    float globalVolume = 1;
    // Indexed by VolumeLevel, so the order and the number of entries must match that enum.
    std::array<float, 5> volumes = {0.8f, 0.8f, 0.8f, 0.2f, 0.8f};
};

float& VolumeOf(XAudioComponent::VolumeLevel level) {
    auto& volumes = Service<Loudness>().volumes;
    // A negative value becomes a huge index in the cast and is refused by the same test.
    if (static_cast<size_t>(level) >= volumes.size()) throw Error("there is no volume level {}", EnumName(level));
    return volumes[static_cast<size_t>(level)];
}

}  // namespace

void XAudioComponent::ClipProperty::Describe(Class<ClipProperty>& c) {
    c.Field("clip", &ClipProperty::clip)
        .Field("category", &ClipProperty::category)
        .Field("weight", &ClipProperty::weight);
}

void XAudioComponent::Describe(Class<XAudioComponent>& c) {
    c.Base<Component>()
        .Field("audioSource", &XAudioComponent::audioSource)
        .Field("clips", &XAudioComponent::clips, Access::SavedOnly)
        .Field("autoPlay", &XAudioComponent::autoPlay)
        .Field("delaySecond", &XAudioComponent::delaySecond)
        .Field("loop", &XAudioComponent::loop)
        .Field("playSecond", &XAudioComponent::playSecond)
        .Field("autoDestroy", &XAudioComponent::autoDestroy)
        .Field("autoDeactive", &XAudioComponent::autoDeactive)
        .Field("category", &XAudioComponent::category, Access::SavedOnly)
        .Field("useCategory", &XAudioComponent::useCategory)
        .Field("volumeLevel", &XAudioComponent::volumeLevel, Access::SavedOnly)
        .Field("id", &XAudioComponent::id)
        .Field("path", &XAudioComponent::path)
        .Field("finishCallback", &XAudioComponent::finishCallback, Access::WriteOnly)
        .Method<&XAudioComponent::Play>("Play")
        .Method<&XAudioComponent::Stop>("Stop")
        .Method<&XAudioComponent::SetCategory>("SetCategory")
        .Function("GetVolumeLevelValue", &GetVolumeLevelValue)
        .Function("SetVolumeLevelValue", &SetVolumeLevelValue)
        .StaticField<&Loudness::globalMute>("globalMute")
        .StaticField<&Loudness::globalVolume>("globalVolume");
}

float XAudioComponent::GetVolumeLevelValue(VolumeLevel idx) {
    return VolumeOf(idx);
}

void XAudioComponent::SetVolumeLevelValue(VolumeLevel idx, float value) {
    VolumeOf(idx) = value;
}

void XAudioComponent::Play() {
    if (clips.empty() || !audioSource) return;
    // Set before a clip is chosen. When no clip is eligible or the sound is muted, the next Update
    // finds nothing playing and calls Stop, so the end is still reported.
    played_ = true;

    // Weights 3 and 5 around an ineligible clip give the totals 3, 0 and 8. A draw of 0 to 2 takes
    // the first clip and 3 to 7 the last; the 0 in between is never above the draw.
    const auto drawn = static_cast<int64_t>(Service<Random>().Below(std::max<int64_t>(totalWeight_, 0)));
    const auto chosen =
        std::ranges::find_if(clips, [&](const ClipProperty& entry) { return entry.accWeight > drawn && entry.clip; });
    if (chosen == clips.end()) return;

    const Loudness& loudness = Service<Loudness>();
    audioSource->clip = chosen->clip;
    audioSource->SetLooping(loop);
    audioSource->SetVolume(volumeAdjust * loudness.globalVolume * VolumeOf(volumeLevel));
    if (!loudness.globalMute) audioSource->Play();
}

void XAudioComponent::Stop() {
    if (audioSource) audioSource->Stop();
    // Taken first: the callback may play this sound again and leave a new one here.
    const auto callback = std::exchange(finishCallback, nullptr);
    if (autoDestroy) {
        Destroy(GetSceneObject());
    } else if (autoDeactive) {
        GetSceneObject().SetActive(false);
    }
    // Called last, so that a callback which plays this sound again does not have its object
    // deactivated afterwards.
    callback(id);
}

void XAudioComponent::SetCategory(AudioCategory cat) {
    if (std::exchange(category, cat) != cat) CalculateWeight();
}

void XAudioComponent::Awake() {
    if (!audioSource) audioSource = GetSceneObject().AddComponent<AudioSource>();
    audioSource->playOnAwake = false;
    // Until this has run the total weight is 0 and Play finds no clip.
    CalculateWeight();
}

void XAudioComponent::OnEnable() {
    if (audioSource) audioSource->SetEnabled(true);
    elapseTime_ = 0;
    // Nothing else clears this flag, so autoplay happens at most once for each time the player is
    // enabled.
    played_ = false;
    volumeAdjust = 1;
    if (autoPlay && delaySecond == 0) Play();
}

void XAudioComponent::Update() {
    // `playSecond` counts for looping sounds only; others end when the source falls silent.
    const bool isTimeUp = loop && playSecond != 0 && elapseTime_ >= playSecond;
    if (played_ && (isTimeUp || !audioSource || !audioSource->IsPlaying())) Stop();

    if (autoPlay && !played_ && elapseTime_ >= delaySecond) {
        Play();
        // The same clock first measures the delay and then the playing time. With a delay of 0.5
        // and a `playSecond` of 3, a loop ends 3 seconds after it started, not 2.5.
        elapseTime_ = 0;
    }
    elapseTime_ += Clock::DeltaTime();
}

void XAudioComponent::CalculateWeight() {
    totalWeight_ = 0;
    for (ClipProperty& entry : clips) {
        // An entry without a clip loses its weight for good, even if a clip is assigned later.
        if (!entry.clip) entry.weight = 0;
        const bool isFiltered = entry.clip && entry.category != AudioCategory::None;
        useCategory |= isFiltered;
        // A clip with a category takes part only while the player has the same one, which is why
        // SetCategory has to calculate again.
        const bool isEligible = entry.clip && (!isFiltered || entry.category == category);
        entry.accWeight = isEligible ? totalWeight_ += entry.weight : 0;
    }
}

}  // namespace ringside
