#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Routine.h"

namespace ringside {
namespace detail {

template <class T>
class RoutineOf : public Routine {
public:
    std::optional<T> result;
};
template <>
class RoutineOf<void> : public Routine {};

}  // namespace detail

/// The result of a coroutine on the frame loop. It runs to its first wait inside the call that starts it, and goes on
/// whether or not anyone keeps or awaits the task.
///
/// - Parameters are taken by value, since the caller is gone after the first wait. For the same reason a coroutine
///   lambda captures nothing.
/// - A member coroutine of an `Object`, or one whose first parameter is a reference to one, belongs to that object and
///   ends when it is destroyed. To outlive it, take a `Ref` instead.
/// - An error is thrown to whoever awaits the task, and logged when nobody does.
/// - Awaiting a task that was stopped returns, or throws when a result was expected.
template <class T = void>
class Task {
public:
    /// A task that has nothing to do.
    Task() = default;
    explicit Task(Ref<detail::RoutineOf<T>> routine) : _routine(std::move(routine)) {}

    bool IsDone() const { return !_routine.Get() || _routine->IsDone(); }
    void Stop() const {
        if (_routine) _routine->Stop();
    }

    /// Ties the task's life to `owner`'s.
    Task OwnedBy(Object& owner) const {
        if (_routine) _routine->SetOwner(owner);
        return *this;
    }

    operator Ref<Routine>() const { return _routine; }

    auto operator co_await() const { return Awaiter(*this); }

private:
    class Awaiter final : public Wait {
    public:
        explicit Awaiter(const Task& task) : _routine(task._routine) {}

        bool IsOver() override { return !_routine.Get() || _routine->IsDone(); }
        bool await_ready() { return IsOver(); }

        template <class Promise>
        void await_suspend(std::coroutine_handle<Promise> frame) {
            _routine->AddWaiter(frame.promise().GetRoutine());
            Wait::await_suspend(frame);
        }

        T await_resume() {
            if (_routine.Get()) _routine->RethrowFailure();
            if constexpr (!std::is_void_v<T>) {
                if (!_routine->result) throw Error("an awaited task was stopped before it had a result");
                return *_routine->result;
            }
        }

    private:
        Ref<detail::RoutineOf<T>> _routine;
    };

    Ref<detail::RoutineOf<T>> _routine;
};

/// Waits for the routine step of the next frame.
class NextFrame final : public Wait {
public:
    bool IsOver() override { return Clock::FrameCount() != _frame; }

private:
    int _frame = Clock::FrameCount();
};

/// Waits until the cameras have drawn.
class EndOfFrame final : public Wait {
public:
    bool IsOver() override { return true; }
    FrameStep GetResumePoint() const override { return FrameStep::EndOfFrame; }
};

/// Waits for a span of the given clock, and at least for the next frame.
template <double (*Now)()>
class Delay final : public Wait {
public:
    explicit Delay(double seconds) : _due(Now() + seconds) {}
    bool IsOver() override { return _nextFrame.IsOver() && !(Now() + timeTolerance < _due); }

private:
    NextFrame _nextFrame;
    double _due;
};

using Seconds = Delay<&Clock::PreciseTime>;
using RealSeconds = Delay<&Clock::RealTime>;

/// Waits until `condition()` holds, asking once a frame; not at all when it holds already.
template <class Condition>
class Until final : public Wait {
public:
    explicit Until(Condition condition) : _condition(std::move(condition)) {}
    bool IsOver() override { return static_cast<bool>(_condition()); }
    bool await_ready() { return IsOver(); }

private:
    Condition _condition;
};

namespace detail {

template <class T>
class PromiseBase {
public:
    PromiseBase() = default;
    ~PromiseBase() { _routine->OnFrameGone(); }

    Routine& GetRoutine() const { return *_routine; }

    Task<T> get_return_object() const { return Task<T>(_routine); }
    std::suspend_never initial_suspend() const { return {}; }
    std::suspend_never final_suspend() const noexcept { return {}; }
    void unhandled_exception() const { _routine->Fail(std::current_exception()); }

protected:
    Ref<RoutineOf<T>> _routine = New<RoutineOf<T>>();
};

template <class T>
struct Promise : PromiseBase<T> {
    void return_value(T value) const { this->_routine->result = std::move(value); }
};
template <>
struct Promise<void> : PromiseBase<void> {
    void return_void() const {}
};

template <class T>
struct OwnedPromise : Promise<T> {
    template <class... Args>
    explicit OwnedPromise(Object& owner, const Args&...) {
        this->GetRoutine().SetOwner(owner);
    }
};

template <class P>
concept SafeToKeep = !std::is_reference_v<P> && !std::same_as<P, std::string_view>;

template <class T>
struct Carrier<Task<T>> {
    using Is = Ref<Routine>;
};

}  // namespace detail
}  // namespace ringside

template <class T, class... Params>
struct std::coroutine_traits<ringside::Task<T>, Params...> {
    static_assert((ringside::detail::SafeToKeep<Params> && ...), "a task takes its parameters by value");
    using promise_type = ringside::detail::Promise<T>;
};

// The first parameter may be the object whose member the coroutine is.
template <class T, class Self, class... Params>
struct std::coroutine_traits<ringside::Task<T>, Self&, Params...> {
    static_assert((ringside::detail::SafeToKeep<Params> && ...), "a task takes its parameters by value");
    static_assert(!std::same_as<Self, const std::string>, "a task takes its parameters by value");
    using promise_type = std::conditional_t<ringside::detail::ObjectType<Self>, ringside::detail::OwnedPromise<T>,
                                            ringside::detail::Promise<T>>;
};
