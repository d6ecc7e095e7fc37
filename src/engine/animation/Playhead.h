#pragma once

#include "engine/animation/AnimationClip.h"

namespace ringside {

/// A place in a clip, and which of the clip's events have been given out on the way there.
class Playhead {
public:
    Playhead() = default;
    /// An event exactly at `progress` is still to come.
    Playhead(Ref<AnimationClip> clip, double progress);

    const Ref<AnimationClip>& GetClip() const { return _clip; }
    /// Goes on from the same progress in another clip.
    void SetClip(const Ref<AnimationClip>& clip);

    /// In lengths of the clip. It keeps growing, through loops and past the end.
    double GetProgress() const { return _progress; }
    /// Seconds into the clip.
    float GetTime() const;
    bool IsFinished() const { return !_clip || (!_clip->loop && _progress >= 1); }

    /// Going backwards passes no events.
    void Advance(double seconds);
    /// The earliest event that has been passed and not yet taken.
    Ref<AnimationEvent> TakeEvent();

    template <class Visit>
    void ForEachReference(const Visit& visit) const {
        if (_clip) visit(_clip.Get());
    }

private:
    /// A clip without length still takes a second, so that progress is defined.
    double Span() const { return _clip && _clip->length > 0 ? _clip->length : 1; }
    /// Passes over the events before `progress`.
    void SkipEventsTo(double progress);

    Ref<AnimationClip> _clip;
    double _progress = 0;
    /// The next event to give out, and the loop that it belongs to.
    size_t _event = 0;
    double _lap = 0;
};

}  // namespace ringside
