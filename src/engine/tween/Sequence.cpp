/*
 * Lays out tweens, pauses and callbacks on a timeline and plays them by sweeping a time across it.
 * Entries can be added until the sequence is initialized, when Prepare sorts them. Show breaks a
 * move into sweeps, up to the edge of each loop it leaves and then to the final time, and Sweep
 * moves the tweens and runs the callbacks in between. When a callback kills or moves the sequence,
 * the rest of the older move is dropped.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace ringside {
namespace {

// Three loops of 2 seconds take 6, while an endless tween counts as a single loop.
float LengthInSequence(const Tween& tween) {
    return tween.GetDuration(tween.GetLoops() > 0);
}

}  // namespace

void Sequence::Prepend(Tween& tween) {
    if (!Accepts(tween)) return;
    // A tween with a delay of 1 and a length of 2 pushes everything else back by 3. Asking Accepts
    // first keeps a refused tween from leaving a gap.
    PrependInterval(tween.GetDelay() + LengthInSequence(tween));
    Insert(0, tween);
}

void Sequence::Insert(float at, Tween& tween) {
    if (!Accepts(tween)) return;
    _lastStart = AsSeconds(at);
    // `_lastStart` leaves out the delay, so a tween joined to this one waits for its own delay
    // alone.
    const float start = _lastStart + tween.GetDelay();
    Add({start, AsSeconds(start + LengthInSequence(tween)), tween, nullptr});

    // From here on the sweep alone drives the tween. Its length on the timeline is fixed, so it
    // may no longer work out a duration from a speed, nor loop endlessly.
    Service<Tweens>().Remove(tween);
    tween._nested = true;
    tween._playing = false;
    tween._settings.speedBased = false;
    tween._settings.loops = std::max(tween._settings.loops, 1);
}

void Sequence::InsertCallback(float at, Action callback) {
    if (!IsOpen()) return;
    _lastStart = AsSeconds(at);
    Add({_lastStart, _lastStart, nullptr, std::move(callback)});
}

void Sequence::AppendInterval(float seconds) {
    if (!IsOpen()) return;
    _lastStart = GetDuration(false);
    SetDuration(_lastStart + AsSeconds(seconds));
}

void Sequence::PrependInterval(float seconds) {
    if (!IsOpen()) return;
    for (Entry& entry : _entries) {
        entry.start += AsSeconds(seconds);
        entry.end += AsSeconds(seconds);
    }
    _lastStart = 0;
    SetDuration(GetDuration(false) + AsSeconds(seconds));
}

bool Sequence::IsOpen() const {
    const char* refusal = !IsFree()         ? "it is killed or inside another sequence"
                          : IsInitialized() ? "it is already running"
                                            : nullptr;
    if (refusal) Log::Warning("The sequence takes nothing more: {}", refusal);
    return !refusal;
}

bool Sequence::Accepts(const Tween& tween) const {
    if (!IsOpen()) return false;
    const char* refusal = &tween == this                                 ? "a sequence cannot hold itself"
                          : !tween.IsAlive() || tween.IsBeingDestroyed() ? "the tween is killed"
                          : tween._nested                                ? "the tween is already in another sequence"
                          : tween._started                               ? "the tween has already started"
                                                                         : nullptr;
    if (refusal) Log::Warning("The sequence refuses a tween: {}", refusal);
    return !refusal;
}

void Sequence::Add(Entry entry) {
    SetDuration(std::max(GetDuration(false), entry.end));
    entry.order = _entries.size();
    _entries.push_back(std::move(entry));
}

bool Sequence::Prepare() {
    std::ranges::sort(_entries, {}, [](const Entry& entry) { return std::pair(entry.start, entry.order); });
    return true;
}

bool Sequence::Show(Moment from, Moment to, Motion motion) {
    const float duration = GetDuration(false);
    const bool forwards = to.loop > from.loop;
    const int crossings = std::min(std::abs(to.loop - from.loop), maxLoopsPerMove);
    for (int left = crossings; left > 0; --left) {
        // This is the loop being left. Going from loop 2 to 5 it is 2, 3 and 4; going from 5 to 2
        // it is 5, 4 and 3.
        const int loop = forwards ? to.loop - left : to.loop + left;
        const bool isYoyo = GetLoopType() == LoopType::Yoyo;
        const bool leavesAtEnd = forwards != (isYoyo && loop % 2 == 1);
        if (!Sweep(leavesAtEnd ? duration : 0, motion)) return true;
        // Unless it is a yoyo, the next loop enters at the opposite edge, so the tweens are taken
        // there without running callbacks.
        if (!isYoyo && !Sweep(leavesAtEnd ? beforeAll : duration, Motion::Silent)) return true;
    }

    // A jump to the beginning leaves the callbacks at time 0 still to come.
    const bool rewinds = motion != Motion::Playing && to.loop == 0 && to.fraction == 0;
    Sweep(rewinds ? beforeAll : duration * Clamp01(Evaluate(GetEase(), to.fraction)), motion);
    return true;
}

bool Sequence::Sweep(float time, Motion motion) {
    const uint32_t move = _moves;
    const float before = std::exchange(_time, time);
    const bool forwards = time >= before;
    const Motion inner = motion == Motion::Playing ? motion : Motion::Silent;
    const auto hasReached = [](float now, float point) { return now + timeTolerance >= point; };

    for (size_t i = 0; i < _entries.size(); ++i) {
        // Going back, the earliest tween of a value must be the last to write it.
        const Entry entry = _entries[forwards ? i : _entries.size() - 1 - i];
        if (entry.tween) {
            // An entry is passed over when the whole sweep lies before it or after it. A sweep
            // from 1 to 3 skips a tween that starts at 4 and one that ends at 1.
            if (!hasReached(std::max(time, before), entry.start)) continue;
            if (hasReached(std::min(time, before), entry.end)) continue;
            Tween& tween = *entry.tween;
            tween.Initialize();
            const double position = std::clamp<double>(time - entry.start, 0, tween.End());
            tween.MoveTo(hasReached(time, entry.end) ? tween.End() : position, inner);
        } else if (inner == Motion::Playing) {
            // A callback at 2 runs in a sweep from 1 to 2, but not again in one from 2 to 3 or
            // from 2 back to 1.
            const bool passed = forwards ? !hasReached(before, entry.start) && hasReached(time, entry.start)
                                         : time <= entry.start && entry.start < before;
            if (passed) entry.callback.Try();
        }
        if (!IsAlive() || _moves != move) return false;
    }
    return true;
}

bool Sequence::HasLostTargets() const {
    bool anyLost = false;
    for (const Entry& entry : _entries) {
        // Callbacks have no tween and do not count, so a sequence of nothing but callbacks and
        // pauses never reports lost targets.
        if (!entry.tween.Get()) continue;
        if (!entry.tween->HasLostTarget()) return false;
        anyLost = true;
    }
    return anyLost;
}

void Sequence::TearDown() {
    for (const Entry& entry : std::exchange(_entries, {})) {
        if (entry.tween && !entry.tween->EndIfTargetLost()) DestroyImmediate(entry.tween);
    }
    Tween::TearDown();
}

}  // namespace ringside
