/*
 * Carries coroutines from one wait to the next. `Suspend` records the frame and its wait and lists
 * the routine with the scheduler, which polls its list at the steps of the frame; `ResumeIfDue`
 * then resumes the frame, destroys it or leaves it waiting. Once the frame is gone, `Finish` wakes
 * the waiters.
 */
#include "engine/core/Routine.h"

#include "engine/core/Services.h"

namespace ringside {

Routine::~Routine() {
    // A failure before the first wait comes before anyone could have awaited it, so only now is it sure to be unseen.
    ReportFailure();
}

void Routine::Describe(Class<Routine>& c) {
    c.Property("isDone", &Routine::IsDone).Method<&Routine::Stop>("Stop");
}

void Routine::Stop() {
    _stopAsked = true;
    ResumeIfDue();
}

void Routine::SetOwner(Object& owner) {
    // A finished routine takes no owner, because `OnFrameGone` has already run and nothing would
    // let go of the reference.
    if (!IsDone()) _owner = owner;
}

void Routine::Suspend(std::coroutine_handle<> frame, Wait& wait) {
    Scheduler& scheduler = Service<Scheduler>();
    if (!std::exchange(_scheduled, true)) scheduler._routines.Add(this);
    scheduler._steps |= 1u << StepIndex(wait.GetResumePoint());
    _frame = frame;
    _wait = &wait;
    _state = State::Waiting;
}

void Routine::OnFrameGone() {
    _state = State::Done;
    _owner = nullptr;
}

void Routine::RethrowFailure() {
    if (!_failure) return;
    _failureSeen = true;
    std::rethrow_exception(_failure);
}

void Routine::Poll(FrameStep step) {
    if (_state == State::Waiting && (MustStop() || _wait->GetResumePoint() == step)) ResumeIfDue();
}

void Routine::ResumeIfDue() {
    if (_state != State::Waiting) return;
    // The frame's promise holds a reference that goes with the frame, so this one keeps the
    // members usable to the end.
    const Ref<Routine> kept = this;

    // A condition is the caller's code and may stop this very routine, so it counts as running meanwhile.
    _state = State::Running;
    bool due = false;
    // A condition that fails counts as a request to stop, so the frame is destroyed below and not
    // resumed.
    if (!MustStop() && !Guarded([&] { due = _wait->IsOver(); })) _stopAsked = true;

    if (MustStop()) {
        _frame.destroy();
    } else if (due) {
        _frame.resume();
    } else {
        _state = State::Waiting;
    }
    // A resumed coroutine may have reached another wait, in which case `Suspend` has set the state
    // back to `Waiting`.
    if (IsDone()) Finish();
}

void Routine::Finish() {
    // A waiter that resumes rethrows the failure, which marks it as seen, so the report has to
    // come after.
    for (const Ref<Routine>& waiter : std::exchange(_waiters, {})) waiter->ResumeIfDue();
    ReportFailure();
}

void Routine::ReportFailure() {
    if (!_failureSeen) Guarded([&] { RethrowFailure(); });
}

void Scheduler::Resume(FrameStep step) {
    if (!(_steps & 1u << StepIndex(step))) return;
    _routines.ForEach([&](const Ref<Routine>& routine) { routine->Poll(step); });
    _routines.RemoveIf([](const Ref<Routine>& routine) { return routine->IsDone(); });
}

void Scheduler::AbandonAll() {
    while (!_routines.Empty()) {
        // All are flagged before the first one ends, so a waiter that `Finish` reaches is
        // destroyed and not resumed. The loop repeats for routines added meanwhile.
        _routines.ForEach([](const Ref<Routine>& routine) { routine->_stopAsked = true; });
        Resume(FrameStep::EndOfFrame);
    }
}

}  // namespace ringside
