/*
 * Binds tween handles and sequence handles to the scripts. A script call gets the wrapped tween
 * from Get, or the sequence from GetSequence, both of which throw when there is nothing fitting,
 * and then runs a member of the engine's tween. Settings go through Chain and Place, which return
 * the handle; controls and queries mostly go through Forward, which returns the tween's result. A
 * handle's one piece of state is its tween field, which scripts can replace, so it is checked
 * again at each call and not just when the handle is made.
 */
#include "ui/tween/XTween.h"

namespace ringside {
namespace {

/// A member of the tween as a member of its handle: one that chains, and one that gives the tween's own result.
template <auto Member, class... Args>
Ref<XTween> Chain(XTween& self, Args... args) {
    // Get returns a Ref by value, which lasts until this statement ends, so the call keeps its
    // tween even if a callback changes the handle's field meanwhile. The member's result is
    // dropped, so members of any return type fit.
    std::invoke(Member, *self.Get(), std::move(args)...);
    return self;
}

template <auto Member, class... Args>
auto Forward(XTween& self, Args... args) {
    // The plain auto return type strips references, so the scripts get a value. A member that
    // returns nothing fits as well.
    return std::invoke(Member, *self.Get(), args...);
}

// The event is a template argument, which leaves the handle and the callback as the signature the
// scripts see.
template <TweenEvent Event>
Ref<XTween> On(XTween& self, Action callback) {
    return Chain<&Tween::SetCallback>(self, Event, std::move(callback));
}

// Chain for sequences. The arguments are taken by value, so an added tween has to come in a
// std::ref; without it the template would take the tween itself by value.
template <auto Member, class... Args>
Ref<XSequence> Place(XSequence& self, Args... args) {
    std::invoke(Member, *self.GetSequence(), std::move(args)...);
    return self;
}

// A call that gives one end passes an empty Value for the other.
Ref<XTween> ChangeValues(XTween& self, const Value& start, const Value& end, float duration = 0, bool snap = false) {
    return Chain<&Tween::ChangeValues>(self, start, end, duration, snap);
}

}  // namespace

// Get is called for its check alone. The default constructor skips it, so a script can make an
// empty handle and fill in the field later.
XTween::XTween(Ref<Tween> wrapped) : tween(std::move(wrapped)) {
    Get();
}

Ref<Tween> XTween::Get() const {
    // This Get belongs to the Ref, not to the handle, so nothing recurses. Just a null tween is
    // refused, which lets IsActive answer for one that has been killed.
    if (!tween.Get()) throw Error("Tween is null");
    return tween;
}

void XTween::Describe(Class<XTween>& c) {
    // A handle made without arguments throws "Tween is null" from each method below until its
    // tween field is set.
    c.Constructor<>().Constructor<Ref<Tween>>().Field("tween", &XTween::tween, Access::ScriptOnly);

    // SetAS passes the other tween by std::cref because Chain takes its arguments by value; an
    // empty handle on either side throws. SetRecyclable ignores its flag and calls IsAlive, whose
    // answer Chain drops, so it still chains and still throws for an empty handle.
    c.Method("SetAS",
             [](XTween& self, XTween& other) { return Chain<&Tween::CopySettings>(self, std::cref(*other.Get())); })
        .Method("SetAutoKill", &Chain<&Tween::SetAutoKill, bool>)
        .Method("SetEase", &Chain<&Tween::SetEase, Ease>)
        .Method("SetId", &Chain<&Tween::SetId, Value>)
        .Method("SetLoops", &Chain<&Tween::SetLoops, int, LoopType>)
        // Leave to reuse a tween's memory, which the engine never does: a handle always means the tween it was made
        // for.
        .Method("SetRecyclable", [](XTween& self, bool) { return Chain<&Tween::IsAlive>(self); })
        .Method("SetRelative", &Chain<&Tween::SetRelative, bool>)
        .Method("SetUpdate", &Chain<&Tween::SetStep, TweenStep, bool>)
        .Method("SetDelay", &Chain<&Tween::SetDelay, float>)
        .Method("SetSpeedBased", &Chain<&Tween::SetSpeedBased, bool>)
        .Method("From", &Chain<&Tween::Reverse, bool>)
        .Method("ChangeStartValue", [](XTween& self, const Value& start) { return ChangeValues(self, start, {}); })
        .Method("ChangeValues",
                [](XTween& self, const Value& start, const Value& end) { return ChangeValues(self, start, end); })
        .Method("ChangeEndValue", [](XTween& self, const Value& end, float duration, bool snapStart) {
            // ChangeEndValue(9, 2, true) arrives as an empty start, end 9, duration 2 and snap
            // true. ChangeStartValue(5) is the mirror case: start 5, an empty end, duration 0 and
            // snap false.
            return ChangeValues(self, {}, end, duration, snapStart);
        });

    // The waypoint callback takes an int, which Action does not carry, so it bypasses On and has
    // its own setter.
    c.Method("OnComplete", &On<TweenEvent::Complete>)
        .Method("OnKill", &On<TweenEvent::Kill>)
        .Method("OnPlay", &On<TweenEvent::Play>)
        .Method("OnPause", &On<TweenEvent::Pause>)
        .Method("OnRewind", &On<TweenEvent::Rewind>)
        .Method("OnStart", &On<TweenEvent::Start>)
        .Method("OnStepComplete", &On<TweenEvent::StepComplete>)
        .Method("OnUpdate", &On<TweenEvent::Update>)
        .Method("OnWaypointChange", &Chain<&Tween::SetWaypointCallback, Delegate<void(int)>>);

    // These do not return the handle, so they end a chain of settings. The three Play forms share
    // one member: Play leaves the direction argument out, PlayBackwards passes true and
    // PlayForward false.
    c.Method("Complete", &Forward<&Tween::Complete>)
        .Method("Flip", &Forward<&Tween::Flip>)
        .Method("Goto", &Forward<&Tween::Goto, float, bool>)
        .Method("Kill", &Forward<&Tween::Kill, bool>, true)
        .Method("Pause", &Forward<&Tween::Pause>)
        .Method("Play", [](XTween& self) { self.Get()->Play(); })
        .Method("PlayBackwards", [](XTween& self) { self.Get()->Play(true); })
        .Method("PlayForward", [](XTween& self) { self.Get()->Play(false); })
        .Method("Restart", &Forward<&Tween::Restart, bool>)
        .Method("Rewind", &Forward<&Tween::Rewind, bool>)
        .Method("SmoothRewind", &Forward<&Tween::SmoothRewind>)
        .Method("TogglePause", &Forward<&Tween::TogglePause>)
        .Method("ForceInit", &Forward<&Tween::Initialize>)
        .Method("GotoWaypoint", &Forward<&Tween::GotoWaypoint, int, bool>);

    // fullPosition gives the same number as Elapsed(true).
    c.PlainMethod("fullPosition", [](XTween& self) { return self.Get()->GetElapsed(true); })
        .PlainMethod("CompletedLoops", &Forward<&Tween::GetCompletedLoops>)
        .PlainMethod("Delay", &Forward<&Tween::GetDelay>)
        .PlainMethod("Duration", &Forward<&Tween::GetDuration, bool>)
        .PlainMethod("Elapsed", &Forward<&Tween::GetElapsed, bool>)
        .PlainMethod("ElapsedDirectionalPercentage", &Forward<&Tween::GetDirectedFraction>)
        .Method("ElapsedPercentage", &Forward<&Tween::GetElapsedFraction, bool>, true)
        .PlainMethod("IsActive", &Forward<&Tween::IsAlive>)
        .PlainMethod("IsBackwards", &Forward<&Tween::IsBackwards>)
        .PlainMethod("IsComplete", &Forward<&Tween::IsComplete>)
        .PlainMethod("IsInitialized", &Forward<&Tween::IsInitialized>)
        .PlainMethod("IsPlaying", &Forward<&Tween::IsPlaying>)
        .PlainMethod("Loops", &Forward<&Tween::GetLoops>);
}

Ref<Sequence> XSequence::GetSequence() const {
    // An empty handle throws inside Get, before the cast; a tween of another kind gives a null
    // cast and throws on the next line.
    Ref<Sequence> sequence = Cast<Sequence>(Get());
    if (!sequence.Get()) throw Error("the handle's tween is no sequence");
    return sequence;
}

void XSequence::Describe(Class<XSequence>& c) {
    // The base brings in the settings, controls and queries of a plain handle. An added handle's
    // Get runs before Place is entered, so an empty one throws while the sequence is still
    // unchanged. PrependCallback is an insertion at time 0.
    c.Base<XTween>()
        .Constructor<>()
        .Method("Append",
                [](XSequence& self, XTween& added) { return Place<&Sequence::Append>(self, std::ref(*added.Get())); })
        .Method("Join",
                [](XSequence& self, XTween& added) { return Place<&Sequence::Join>(self, std::ref(*added.Get())); })
        .Method("Prepend",
                [](XSequence& self, XTween& added) { return Place<&Sequence::Prepend>(self, std::ref(*added.Get())); })
        .Method("Insert", [](XSequence& self, float at,
                             XTween& added) { return Place<&Sequence::Insert>(self, at, std::ref(*added.Get())); })
        .Method("AppendCallback", &Place<&Sequence::AppendCallback, Action>)
        .Method("PrependCallback",
                [](XSequence& self, Action callback) { return Place<&Sequence::InsertCallback>(self, 0.f, callback); })
        .Method("InsertCallback", &Place<&Sequence::InsertCallback, float, Action>)
        .Method("AppendInterval", &Place<&Sequence::AppendInterval, float>)
        .Method("PrependInterval", &Place<&Sequence::PrependInterval, float>);
}

}  // namespace ringside
