#pragma once

#include <array>
#include <memory>

#include "engine/core/FrameStep.h"
#include "engine/core/SafeList.h"
#include "engine/core/Services.h"
#include "engine/tween/Ease.h"

namespace ringside {

enum class LoopType {
    Restart,
    /// Every second loop runs backwards.
    Yoyo,
    /// Each loop goes on from where the last ended.
    Incremental,
};

/// What advances a tween, in the numbers that scripts use. No step of the frame advances a manual one.
enum class TweenStep { Normal, Late, Fixed, Manual };

/// The step of the frame that advances a tween; `End` for a manual one.
constexpr FrameStep FrameStepOf(TweenStep step) {
    switch (step) {
        case TweenStep::Normal: return FrameStep::Tweens;
        case TweenStep::Late: return FrameStep::LateTweens;
        case TweenStep::Fixed: return FrameStep::FixedTweens;
        case TweenStep::Manual: break;
    }
    return FrameStep::End;
}

enum class TweenEvent {
    /// Once, when the tween first takes effect.
    Start,
    /// When it begins to move, after its delay and after each pause.
    Play,
    Update,
    /// At the end of each loop.
    StepComplete,
    Complete,
    /// When it is back at its beginning.
    Rewind,
    /// When it stops and lives on.
    Pause,
    Kill,
};

inline constexpr size_t tweenEventCount = static_cast<size_t>(TweenEvent::Kill) + 1;

/// A change over time. This class is the timeline: delay, loops, direction and events. Subclasses show a moment of it.
///
/// A tween plays from the next tween step on, and lives until it is killed, which completing does unless told
/// otherwise. To kill it is to destroy it; calls on it then do nothing. It ends without any event when its target is
/// destroyed, and is killed when showing it fails. A tween in a sequence obeys only the sequence.
class Tween : public Object {
public:
    static void Describe(Class<Tween>& c);

    void SetAutoKill(bool autoKill) { _settings.autoKill = autoKill; }
    void SetEase(Ease ease) { _settings.ease = ease; }
    void SetId(Value id);
    /// A negative count loops for ever.
    void SetLoops(int loops, LoopType type);
    void SetStep(TweenStep step, bool ignoresTimeScale);
    void SetDelay(float seconds);
    /// The end value counts from the start value. Like the next, it has no effect once the tween has read its start.
    void SetRelative(bool relative) { _settings.relative = relative; }
    /// The duration was meant as units a second.
    void SetSpeedBased(bool speedBased) { _settings.speedBased = speedBased && !_nested; }
    /// Takes the other's settings and callbacks.
    void CopySettings(const Tween& other);

    void SetCallback(TweenEvent event, Action callback);
    /// For a path. Its start is waypoint 0.
    void SetWaypointCallback(Delegate<void(int)> callback);

    // Only a tween from one value to another answers these.
    /// Runs from the end value to the present one instead, and jumps there at once.
    virtual void Reverse(bool /*relative*/) {}
    /// Rewinds with other values. Nil keeps a value, and a duration that is not positive keeps the duration.
    virtual void ChangeValues(const Value& /*start*/, const Value& /*end*/, float /*duration*/, bool /*fromPresent*/) {}

    /// Reads the start value now, and not when the delay is over.
    void Initialize();
    void Play();
    void Play(bool backwards);
    void Pause();
    void TogglePause() { _playing ? Pause() : Play(); }
    void Flip();
    /// `seconds` counts through all loops. Like every jump, it passes over the callbacks inside a sequence.
    void Goto(float seconds, bool andPlay);
    virtual void GotoWaypoint(int /*index*/, bool /*andPlay*/) {}
    void Restart(bool includeDelay);
    void Rewind(bool includeDelay);
    /// Plays back to the beginning through one loop at most.
    void SmoothRewind();
    /// Does nothing to a tween that loops for ever.
    void Complete();
    void Kill(bool complete);

    bool IsInitialized() const { return _initialized; }
    bool IsPlaying() const { return _playing; }
    bool IsBackwards() const { return _backwards; }
    bool IsComplete() const { return _position >= End(); }
    float GetDelay() const { return _settings.delay; }
    /// -1 for ever.
    int GetLoops() const { return _settings.loops; }
    int GetCompletedLoops() const { return LoopsBefore(_position); }
    float GetDuration(bool includeLoops) const;
    float GetElapsed(bool includeLoops) const;
    float GetElapsedFraction(bool includeLoops) const;
    /// How far the present loop is from its start value, which in the back stroke of a yoyo shrinks.
    float GetDirectedFraction() const { return MomentAt(_position).fraction; }

protected:
    struct Moment {
        int loop = 0;
        /// Of the time, before the ease. It falls in the back stroke of a yoyo.
        float fraction = 0;
    };

    enum class Motion {
        Playing,
        /// The tween's own events fire, but none inside it.
        Jumping,
        Silent,
    };

    /// More loops than this in one move are passed over without their events.
    static constexpr int maxLoopsPerMove = 64;

    /// Makes a span of time of any number.
    static float AsSeconds(float seconds) { return seconds > 0 ? std::min(seconds, 1e9f) : 0; }

    Tween(Ref<Object> target, float duration, Ease defaultEase = Ease::OutQuad);

    /// Reads the start value. Here and in `Show`, false is a failure that has been logged.
    virtual bool Prepare() = 0;
    virtual bool Show(Moment from, Moment to, Motion motion) = 0;
    /// How far a speed-based tween has to go; none when that has no meaning.
    virtual std::optional<float> GetDistance() const { return std::nullopt; }
    bool HasLostTarget() const { return _hasTarget ? !_target : HasLostTargets(); }
    /// For one without a target of its own, whether all that it moves is gone.
    virtual bool HasLostTargets() const { return false; }

    void TearDown() override;

    bool IsFree() const { return IsAlive() && !IsBeingDestroyed() && !_nested; }
    bool IsRelative() const { return _settings.relative; }
    LoopType GetLoopType() const { return _settings.loopType; }
    Ease GetEase() const { return _settings.ease == Ease::Unset ? _defaultEase : _settings.ease; }
    /// The eased fraction, plus one for each earlier incremental loop.
    float ProgressAt(Moment moment) const {
        const int earlier = _settings.loopType == LoopType::Incremental ? moment.loop : 0;
        return static_cast<float>(earlier) + Evaluate(GetEase(), moment.fraction);
    }
    void SetDuration(float seconds);
    /// Back to the beginning without events, after the values have changed.
    void StartOver();
    /// False when the callback killed or moved the tween.
    bool NotifyWaypoint(int index);

private:
    friend class Sequence;
    friend class Tweens;

    /// What few tweens have.
    struct Extras {
        std::array<Action, tweenEventCount> callbacks;
        Delegate<void(int)> onWaypoint;
        Value id;

        template <class Visit>
        void ForEachReference(const Visit& visit) const {
            for (const Action& callback : callbacks) {
                if (callback) visit(callback.GetTarget().Get());
            }
            if (onWaypoint) visit(onWaypoint.GetTarget().Get());
            if (const auto* object = std::get_if<Ref<Object>>(&id); object && object->Get()) visit(object->Get());
        }
    };

    struct Settings {
        float delay = 0;
        int loops = 1;
        LoopType loopType = LoopType::Restart;
        Ease ease = Ease::Unset;
        bool autoKill = true;
        bool relative = false;
        bool speedBased = false;
        bool ignoresTimeScale = false;
    };

    /// The length of a loop; never 0, so that a tween without duration still has a before and an after.
    double Span() const { return _span; }
    double End() const;
    int LoopsBefore(double position) const;
    Moment MomentAt(double position) const;
    /// The same, from what was remembered when the position and the shape of the timeline are still those.
    Moment KnownMomentAt(double position) const {
        return TimelineAt(position) == _known.timeline ? _known.moment : MomentAt(position);
    }
    /// Works it out, and remembers it.
    Moment SettleMomentAt(double position);

    /// Whoever advances the tween holds it.
    void Advance(float seconds);
    void MoveTo(double position, Motion motion);
    /// For a tween that is held, and whose target has just been found there.
    void MoveChecked(double position, Motion motion);
    void Move(double position, Motion motion);
    /// False when the callback killed or moved the tween, which ends the move that fired it.
    bool Fire(TweenEvent event) { return !_extras || FireCallback(event); }
    bool FireCallback(TweenEvent event);
    /// True when it has ended the tween.
    bool EndIfTargetLost() { return HasLostTarget() && EndLost(); }
    bool EndLost();
    Extras& GetExtras();
    /// So that it ends without events.
    void DropCallbacks();

    /// What a moment follows from.
    struct Timeline {
        friend bool operator==(const Timeline&, const Timeline&) = default;

        double position = 0;
        /// None of a real timeline is 0.
        double span = 0;
        int loops = 0;
        LoopType loopType = LoopType::Restart;
    };
    struct KnownMoment {
        Timeline timeline;
        Moment moment;
    };

    Timeline TimelineAt(double position) const { return {position, Span(), _settings.loops, _settings.loopType}; }

    Ref<Object> _target;
    /// Seconds from the beginning, through all loops.
    double _position = 0;
    float _duration = 0;
    /// Follows from the duration.
    double _span = 0;
    float _waited = 0;
    Settings _settings;
    KnownMoment _known;
    Ease _defaultEase;
    uint32_t _moves = 0;
    uint8_t _moveDepth = 0;
    bool _hasTarget = _target.Get() != nullptr;
    bool _initialized = false;
    bool _started = false;
    bool _playing = true;
    bool _playAnnounced = false;
    bool _backwards = false;
    bool _nested = false;
    TweenStep _step = TweenStep::Normal;
    uint64_t _ticket = 0;
    /// Made when first needed. Most tweens have none, and a move then reads only what lies near the timeline.
    std::unique_ptr<Extras> _extras;
};

/// Every live tween that is in no sequence.
class Tweens {
public:
    /// Advances the tweens of that step, if it is one of theirs.
    void Run(FrameStep step);
    /// Ends them all, without events.
    void Clear();

private:
    friend class Sequence;
    friend class Tween;

    void Add(Tween& tween, TweenStep step);
    void Remove(Tween& tween);

    /// By the step of the frame that advances them, and the manual ones last.
    std::array<SafeList<Ref<Tween>>, frameStepCount + 1> _byStep;
};

}  // namespace ringside
