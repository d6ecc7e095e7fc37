/*
 * Tracks a place in a clip as progress in lengths of it, and which event is due next. `_lap` and
 * `_event` trail behind `_progress`: Advance moves the progress, and repeated calls to TakeEvent
 * catch up one event at a time.
 */
#include "engine/animation/Playhead.h"

#include "engine/core/Clock.h"

namespace ringside {
namespace {

/// Beyond this a double no longer tells one loop from the next.
constexpr double maxProgress = 1e12;
/// One advance raises the events of at most this many loops, so that no speed hangs the frame.
constexpr double maxLapsAtOnce = 1000;

double Bounded(double progress) {
    // NaN needs its own case, as clamp would let it through.
    return std::isnan(progress) ? 0 : std::clamp(progress, -maxProgress, maxProgress);
}

}  // namespace

Playhead::Playhead(Ref<AnimationClip> clip, double progress) : _clip(std::move(clip)), _progress(Bounded(progress)) {
    SkipEventsTo(_progress);
}

void Playhead::SetClip(const Ref<AnimationClip>& clip) {
    // Progress carries over, not seconds: half way through the old clip becomes half way through
    // the new one.
    if (clip != _clip) *this = Playhead(clip, _progress);
}

float Playhead::GetTime() const {
    // In a loop 2.25 gives 0.25, and -0.25 gives 0.75. Otherwise the time stays at the start or
    // the end.
    const double fraction = _clip && _clip->loop ? _progress - std::floor(_progress) : std::clamp(_progress, 0., 1.);
    return static_cast<float>(fraction * Span());
}

void Playhead::Advance(double seconds) {
    const double laps = Bounded(seconds / Span());
    _progress = Bounded(_progress + laps);
    // Going back moves the event mark back too, so those events are raised again when passed
    // forwards.
    if (laps < 0) SkipEventsTo(_progress);
    // From lap 0 to progress 5000.5, the mark jumps to 4000.5 and the events before it are
    // dropped.
    if (_clip && _clip->loop && _progress - _lap > maxLapsAtOnce + 1) SkipEventsTo(_progress - maxLapsAtOnce);
}

Ref<AnimationEvent> Playhead::TakeEvent() {
    if (!_clip || _clip->events.empty()) return nullptr;
    if (_event == _clip->events.size()) {
        if (!_clip->loop) return nullptr;
        // The mark may enter a lap before the progress does. The time below is then negative, so
        // the event waits.
        _event = 0;
        ++_lap;
    }
    const Ref<AnimationEvent>& event = _clip->events[_event];
    if (event->time > (_progress - _lap) * Span() + timeTolerance) return nullptr;
    ++_event;
    return event;
}

void Playhead::SkipEventsTo(double progress) {
    if (!_clip) return;
    _lap = _clip->loop ? std::floor(progress) : 0;
    const double time = (progress - _lap) * Span() - timeTolerance;
    // With the events in order, the count of earlier ones is the index of the next. The tolerance
    // keeps an event right at this place.
    _event = std::ranges::count_if(_clip->events, [&](const Ref<AnimationEvent>& event) { return event->time < time; });
}

}  // namespace ringside
