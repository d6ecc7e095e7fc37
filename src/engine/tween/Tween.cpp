/*
 * Keeps a tween's place in time and its settings, and tells its callbacks what happens. Tweens
 * holds a list for each step and calls Advance, which spends the delay and then moves the
 * position; jumps such as Goto and Complete come in through MoveTo. Both end in Move, which has
 * the derived class show the new moment and then fires events. A callback may move or kill the
 * tween, so `_moves` counts the moves, and an older move stops once it sees a newer one.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Clock.h"

namespace ringside {
namespace {

/// Callbacks that move their own tween may nest this deep.
constexpr int maxMoveDepth = 4;

}  // namespace

void Tween::Describe(Class<Tween>& c) {
    c.Property("id", [](const Tween& self) {
         return self._extras ? self._extras->id : Value();
     }).Holds(&Tween::_target, &Tween::_extras);
}

Tween::Tween(Ref<Object> target, float duration, Ease defaultEase)
    : _target(std::move(target)), _defaultEase(defaultEase) {
    SetDuration(duration);
    Service<Tweens>().Add(*this, TweenStep::Normal);
}

void Tween::SetId(Value id) {
    if (IsAlive()) GetExtras().id = std::move(id);
}

void Tween::SetLoops(int loops, LoopType type) {
    if (!IsFree()) return;
    // Any negative count means endless and is kept as -1, while 0 becomes 1.
    _settings.loops = loops < 0 ? -1 : std::max(loops, 1);
    _settings.loopType = type;
}

void Tween::SetStep(TweenStep step, bool ignoresTimeScale) {
    if (step < TweenStep::Normal || step > TweenStep::Manual) throw Error("there is no update type {}", EnumName(step));
    if (!IsFree()) return;
    _settings.ignoresTimeScale = ignoresTimeScale;
    if (step != _step) Service<Tweens>().Add(*this, step);
}

void Tween::SetDelay(float seconds) {
    if (IsFree()) _settings.delay = AsSeconds(seconds);
}

void Tween::SetDuration(float seconds) {
    _duration = AsSeconds(seconds);
    // Positions are divided by the span, so it stays above 0 even when the duration is 0.
    _span = std::max<double>(_duration, 1e-7);
}

void Tween::CopySettings(const Tween& other) {
    if (!IsFree() || !other.IsAlive()) return;
    _settings = other._settings;
    if (other._extras) {
        GetExtras() = *other._extras;
    } else if (_extras) {
        *_extras = {};
    }
    // The step is kept outside the settings, and changing it also moves the tween to another list.
    SetStep(other._step, _settings.ignoresTimeScale);
}

void Tween::SetCallback(TweenEvent event, Action callback) {
    if (IsAlive()) GetExtras().callbacks[static_cast<size_t>(event)] = std::move(callback);
}

void Tween::SetWaypointCallback(Delegate<void(int)> callback) {
    if (IsAlive()) GetExtras().onWaypoint = std::move(callback);
}

void Tween::Initialize() {
    if (_initialized || !IsAlive() || EndIfTargetLost()) return;
    // Set before Prepare runs, so that code called from there cannot prepare the tween twice.
    _initialized = true;
    bool prepared = false;
    Guarded([&] { prepared = Prepare(); });
    // The tween may be gone after this, so callers have to check it again before going on.
    if (!prepared) return DestroyImmediate(this);
    if (const auto distance = _settings.speedBased && _duration > 0 ? GetDistance() : std::nullopt) {
        // Until now the duration held a speed: a distance of 10 at a speed of 5 takes 2 seconds.
        SetDuration(*distance / _duration);
    }
}

void Tween::Play() {
    // A tween that already stands at the end it is heading for does not start to play.
    if (IsFree() && (_backwards ? _position > 0 : !IsComplete())) _playing = true;
}

void Tween::Play(bool backwards) {
    if (!IsFree()) return;
    _backwards = backwards;
    Play();
}

void Tween::Pause() {
    if (!IsFree() || !std::exchange(_playing, false)) return;
    // Lets the Play event fire again when the tween next moves on.
    _playAnnounced = false;
    Fire(TweenEvent::Pause);
}

void Tween::Flip() {
    if (IsFree()) _backwards = !_backwards;
}

void Tween::Goto(float seconds, bool andPlay) {
    if (!IsFree()) return;
    Initialize();
    _waited = _settings.delay;
    const double position = AsSeconds(seconds);
    // A time within the tolerance of the end counts as the end, so that the tween completes.
    MoveTo(position + timeTolerance >= End() ? End() : position, Motion::Jumping);
    andPlay ? Play() : Pause();
}

void Tween::Restart(bool includeDelay) {
    if (!IsFree()) return;
    _backwards = _playAnnounced = false;
    _waited = includeDelay ? 0 : _settings.delay;
    if (_started) MoveTo(0, Motion::Jumping);
    Play();
}

void Tween::Rewind(bool includeDelay) {
    if (!IsFree()) return;
    _waited = includeDelay ? 0 : _settings.delay;
    if (_started) MoveTo(0, Motion::Jumping);
    Pause();
}

void Tween::SmoothRewind() {
    if (!IsFree()) return;
    if (_position == 0) return Rewind(false);
    // Whole loops are dropped, so the way back covers the present loop's value alone. Incremental
    // loops each show other values and have to be run back one by one.
    if (_settings.loopType != LoopType::Incremental) _position = GetDirectedFraction() * Span();
    Play(true);
}

void Tween::Complete() {
    // An endless tween has no end to jump to.
    if (!IsFree() || _settings.loops < 0 || IsComplete()) return;
    Initialize();
    _waited = _settings.delay;
    MoveTo(End(), Motion::Jumping);
}

void Tween::Kill(bool complete) {
    // Complete may already destroy the tween, so this reference keeps it alive until the end of
    // the method.
    const Ref<Tween> self = this;
    if (complete) Complete();
    DestroyImmediate(self);
}

float Tween::GetDuration(bool includeLoops) const {
    if (!includeLoops) return _duration;
    return _settings.loops < 0 ? std::numeric_limits<float>::infinity() : _duration * _settings.loops;
}

float Tween::GetElapsed(bool includeLoops) const {
    return static_cast<float>(_position - (includeLoops ? 0 : MomentAt(_position).loop * Span()));
}

float Tween::GetElapsedFraction(bool includeLoops) const {
    return Clamp01(static_cast<float>(GetElapsed(includeLoops) / (includeLoops ? End() : Span())));
}

void Tween::StartOver() {
    // With the position cleared first, the move starts from 0 and crosses no loops.
    _position = 0;
    MoveTo(0, Motion::Silent);
}

bool Tween::NotifyWaypoint(int index) {
    const uint32_t move = _moves;
    if (_extras) Delegate<void(int)>(_extras->onWaypoint).Try(index);
    return IsAlive() && _moves == move;
}

void Tween::TearDown() {
    _playing = false;
    if (Tweens* tweens = Services::Find<Tweens>()) tweens->Remove(*this);
    Fire(TweenEvent::Kill);
}

double Tween::End() const {
    return _settings.loops < 0 ? std::numeric_limits<double>::infinity() : Span() * _settings.loops;
}

int Tween::LoopsBefore(double position) const {
    if (position < Span()) return 0;
    // At the end the set count is returned, for the quotient could round to one loop less.
    return position >= End() ? _settings.loops : TruncateToInt(position / Span());
}

Tween::Moment Tween::MomentAt(double position) const {
    const double span = Span();
    const double loops = position / span;
    int loop = 0;
    if (position >= End()) {
        // The end belongs to the last loop, with a fraction of 1. Three loops with a span of 2
        // give loop 2 and fraction 1 at 6, but loop 2 and fraction 0 at 4. In a yoyo, 2.5 is a
        // quarter into loop 1, which runs back, so its fraction is 0.75.
        loop = _settings.loops - 1;
    } else if (position >= span) {
        // Converting a double too large for an int is undefined in C++, so such counts take the
        // other way.
        loop = loops < std::numeric_limits<int>::max() ? static_cast<int>(loops) : TruncateToInt(loops);
    }
    const float fraction = Clamp01(static_cast<float>(loops - loop));
    return {loop, _settings.loopType == LoopType::Yoyo && loop % 2 == 1 ? 1 - fraction : fraction};
}

Tween::Moment Tween::SettleMomentAt(double position) {
    _known = {TimelineAt(position), MomentAt(position)};
    return _known.moment;
}

void Tween::Advance(float seconds) {
    if (EndIfTargetLost() || !_playing) return;
    if (_waited < _settings.delay && !_backwards) {
        _waited += seconds;
        if (_waited < _settings.delay) return;
        // What the delay leaves of the frame goes into the move: with a delay of 1, 0.9 waited and
        // a frame of 0.2, the tween moves by 0.1.
        seconds = _waited - _settings.delay;
    }
    // Reading the start value runs other code, which may take the target or the tween away.
    const bool checked = _initialized;
    if (!checked) Initialize();

    // Sums of frame times are inexact, and must not leave a tween one frame short of its end.
    double position = _position + (_backwards ? -seconds : seconds);
    if (_backwards) {
        position = position > timeTolerance ? position : 0;
    } else if (position + timeTolerance >= End()) {
        position = End();
    }
    // The target was checked on entry, so MoveTo's checks are needed again only if Initialize has
    // run in between.
    checked ? MoveChecked(position, Motion::Playing) : MoveTo(position, Motion::Playing);
}

void Tween::MoveTo(double position, Motion motion) {
    if (!IsAlive() || _moveDepth == maxMoveDepth || EndIfTargetLost()) return;
    const Ref<Tween> self = this;
    MoveChecked(position, motion);
}

void Tween::MoveChecked(double position, Motion motion) {
    if (_moveDepth == maxMoveDepth) return;
    // A new number tells any move still under way further up the stack that it has been overtaken.
    ++_moves;
    ++_moveDepth;
    Move(position, motion);
    --_moveDepth;
}

void Tween::Move(double position, Motion motion) {
    const auto fire = [&](TweenEvent event) { return motion == Motion::Silent || Fire(event); };
    const uint32_t move = _moves;
    // Start fires once, before the position changes. A silent move skips it and leaves it for a
    // later one.
    if (motion != Motion::Silent && !std::exchange(_started, true) && !fire(TweenEvent::Start)) return;
    if (motion == Motion::Playing && !std::exchange(_playAnnounced, true) && !fire(TweenEvent::Play)) return;

    const double before = std::exchange(_position, position);
    // The first end of the move is where the last one ended, so only the second is worked out.
    const Moment from = KnownMomentAt(before);
    const Moment to = SettleMomentAt(position);
    bool shown = false;
    Guarded([&] { shown = Show(from, to, motion); });
    if (!shown) return DestroyImmediate(this);
    // Show can run callbacks too, so the tween may have been killed or moved by now.
    if (!IsAlive() || _moves != move || !fire(TweenEvent::Update)) return;
    // The commonest move: within one loop, short of the end and away from the start, so nothing more happens.
    if (to.loop == from.loop && position != 0 && position < End()) return;

    const bool rewound = position == 0 && before > 0;
    const bool completed = IsComplete() && before != position;
    const int64_t steps = motion == Motion::Playing ? std::abs(to.loop - from.loop) : 0;
    // Completing counts as one more step. Playing from loop 1 to the end of three loops crosses
    // into loop 2 and then finishes, which fires twice.
    for (int64_t i = std::min<int64_t>(steps, maxLoopsPerMove) + completed; i > 0; --i) {
        if (!fire(TweenEvent::StepComplete)) return;
    }
    if (rewound && !fire(TweenEvent::Rewind)) return;

    if (!completed) {
        if (_backwards ? position == 0 : IsComplete()) Pause();
        return;
    }
    const bool wasPlaying = std::exchange(_playing, false);
    _playAnnounced = false;
    // A Complete callback that restarts the tween spares it. A nested tween is also kept, since
    // its sequence may still sweep back over it.
    if (!fire(TweenEvent::Complete) || _nested || _playing) return;
    if (_settings.autoKill) return DestroyImmediate(this);
    if (wasPlaying) fire(TweenEvent::Pause);
}

bool Tween::FireCallback(TweenEvent event) {
    // A copy, for the callback may replace itself.
    const Action callback = _extras->callbacks[static_cast<size_t>(event)];
    if (!callback) return true;
    const Ref<Tween> self = this;
    const uint32_t move = _moves;
    callback.Try();
    return IsAlive() && _moves == move;
}

bool Tween::EndLost() {
    // With its target lost the tween ends silently, without even a Kill event.
    DropCallbacks();
    DestroyImmediate(this);
    return true;
}

Tween::Extras& Tween::GetExtras() {
    if (!_extras) _extras = std::make_unique<Extras>();
    return *_extras;
}

void Tween::DropCallbacks() {
    if (_extras) _extras->callbacks = {};
}

void Tweens::Run(FrameStep step) {
    const float scaled = Clock::DeltaTime();
    const float scale = Clock::GetTimeScale();
    // Physics steps come more rarely as time slows, so each stands for more real time.
    const float real = step != FrameStep::FixedTweens ? Clock::RealDeltaTime() : scale > 0 ? scaled / scale : 0;
    _byStep[StepIndex(step)].ForEach(
        [&](const Ref<Tween>& tween) { tween->Advance(tween->_settings.ignoresTimeScale ? real : scaled); });

    if (step != FrameStepOf(TweenStep::Normal)) return;
    // Manual tweens are not advanced here. They are just checked for lost targets, along with the
    // normal step.
    _byStep[StepIndex(FrameStepOf(TweenStep::Manual))].ForEach(
        [](const Ref<Tween>& tween) { tween->EndIfTargetLost(); });
}

void Tweens::Add(Tween& tween, TweenStep step) {
    const uint64_t ticket = _byStep[StepIndex(FrameStepOf(step))].Add(tween);
    // Remove finds the old list by the old step and ticket, so both are replaced after it.
    Remove(tween);
    tween._step = step;
    tween._ticket = ticket;
}

void Tweens::Remove(Tween& tween) {
    // A ticket of 0 means that the tween is in no list, which makes a second removal harmless.
    if (tween._ticket) _byStep[StepIndex(FrameStepOf(tween._step))].RemoveTicket(std::exchange(tween._ticket, 0));
}

void Tweens::Clear() {
    for (auto& list : _byStep) {
        list.ForEach([](const Ref<Tween>& tween) {
            tween->DropCallbacks();
            DestroyImmediate(tween);
        });
    }
}

}  // namespace ringside
