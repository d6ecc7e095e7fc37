#pragma once

#include <coroutine>
#include <exception>

#include "engine/core/Class.h"
#include "engine/core/FrameStep.h"
#include "engine/core/SafeList.h"

namespace ringside {

/// What a routine waits for; see Task.h for the kinds.
class Wait {
public:
    virtual bool IsOver() = 0;
    /// The step of the frame at which the routine asks whether the wait is over.
    virtual FrameStep GetResumePoint() const { return FrameStep::Routines; }

    bool await_ready() { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> frame) {
        frame.promise().GetRoutine().Suspend(frame, *this);
    }
    void await_resume() {}

protected:
    ~Wait() = default;
};

/// One run of a coroutine: what a `Task` is a handle to, and what scripts get for one.
class Routine : public Object {
public:
    ~Routine() override;

    static void Describe(Class<Routine>& c);

    /// Finished, failed or stopped.
    bool IsDone() const { return _state == State::Done; }

    /// Ends the routine where it waits, or at its next wait when it is running. Its locals are destroyed.
    void Stop();

    /// From now on the routine ends when `owner` is destroyed, and keeps the owner's memory until then.
    void SetOwner(Object& owner);

    // For the coroutine machinery.
    void Suspend(std::coroutine_handle<> frame, Wait& wait);
    void Fail(std::exception_ptr failure) { _failure = std::move(failure); }
    void OnFrameGone();
    void AddWaiter(Routine& waiter) { _waiters.emplace_back(waiter); }
    void RethrowFailure();

private:
    friend class Scheduler;

    enum class State : uint8_t { Running, Waiting, Done };

    void TearDown() override { Stop(); }

    void Poll(FrameStep step);
    void ResumeIfDue();
    void Finish();
    void ReportFailure();
    bool MustStop() const { return _stopAsked || (_owner.Get() && !_owner); }

    State _state = State::Running;
    bool _stopAsked = false;
    bool _scheduled = false;
    bool _failureSeen = false;
    std::coroutine_handle<> _frame;
    Wait* _wait = nullptr;
    Ref<Object> _owner;
    std::exception_ptr _failure;
    std::vector<Ref<Routine>> _waiters;
};

/// Keeps the waiting routines and resumes them in the order in which they first waited.
class Scheduler {
public:
    ~Scheduler() { AbandonAll(); }

    /// Goes on with the routines that wait for that step, and ends those that are to stop.
    void Resume(FrameStep step);
    /// Ends every routine without waking any that waits for it.
    void AbandonAll();

private:
    friend class Routine;

    SafeList<Ref<Routine>> _routines;
    /// The steps at which anything has waited; the others pass without a walk. Routines that must stop end at the
    /// first of these, so the two that every frame has are always walked.
    unsigned _steps = 1u << StepIndex(FrameStep::Routines) | 1u << StepIndex(FrameStep::EndOfFrame);
    static_assert(stepsFitIn<decltype(_steps)>, "a frame step has no bit");
};

}  // namespace ringside
