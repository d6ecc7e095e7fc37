#pragma once

#include <coroutine>
#include <exception>

#include "engine/core/Class.h"
#include "engine/core/SafeList.h"

namespace ringside {

/// The two points in a frame at which routines go on.
enum class ResumePoint { AfterUpdate, EndOfFrame };

/// What a routine waits for; see Task.h for the kinds.
class Wait {
public:
    virtual bool IsOver() = 0;
    virtual ResumePoint GetResumePoint() const { return ResumePoint::AfterUpdate; }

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

    void Poll(ResumePoint point);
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

    void Resume(ResumePoint point);
    /// Ends every routine without waking any that waits for it.
    void AbandonAll();

private:
    friend class Routine;

    SafeList<Ref<Routine>> _routines;
};

}  // namespace ringside
