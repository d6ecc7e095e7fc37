#pragma once

#include "engine/animation/AnimationPlayer.h"

namespace ringside {

/// Plays one clip, by default from the start each time it is enabled. For effects and scenery.
class ClipPlayer : public AnimationPlayer {
public:
    static void Describe(Class<ClipPlayer>& c);

    /// From the start.
    void Play();
    /// Leaves the fields as they are.
    void Stop() { _playhead = {}; }
    bool IsPlaying() const { return !_playhead.IsFinished(); }

    /// The clip animates objects that are there.
    void CheckTemplate() override;

    Ref<AnimationClip> clip;
    bool playAutomatically = true;

protected:
    void OnEnable() override;
    bool Animate(float seconds) override;
};

}  // namespace ringside
