#pragma once

#include <optional>
#include <type_traits>

#include "engine/core/Error.h"
#include "engine/core/Object.h"

namespace ringside {

/// What stands behind a delegate: C++ code or a Lua function.
class Callable : public Object {
public:
    /// `args` point at values of the delegate's parameter types and `result` at one of its result type. False when a
    /// script failed, which has then been logged, or when its runtime has closed.
    virtual bool Invoke(const void* const* args, void* result) = 0;
    /// The same, but a script's error is thrown as a `ScriptError` in place of being logged, and so is one that a
    /// callback's result has. C++ behind it throws alike either way.
    virtual bool InvokeOrThrow(const void* const* args, void* result) { return Invoke(args, result); }
};

/// The untyped body of every `Delegate`.
class DelegateBase {
public:
    DelegateBase() = default;
    explicit DelegateBase(Ref<Callable> target) : _target(std::move(target)) {}

    explicit operator bool() const { return _target.Get() != nullptr; }
    const Ref<Callable>& GetTarget() const { return _target; }

    /// Copies of one delegate are equal.
    friend bool operator==(const DelegateBase&, const DelegateBase&) = default;

protected:
    bool Invoke(const void* const* args, void* result) const {
        // The callee may replace the very delegate that it was called through.
        const Ref<Callable> target = _target;
        return target.Get() && target->Invoke(args, result);
    }
    bool InvokeOrThrow(const void* const* args, void* result) const {
        const Ref<Callable> target = _target;
        return target.Get() && target->InvokeOrThrow(args, result);
    }

private:
    Ref<Callable> _target;
};

template <class Signature>
class Delegate;

/// A callback that does not show whether C++ or Lua is behind it. Main thread only.
///
/// Calling an empty delegate does nothing. That call, like one whose script fails, gives a default result.
template <class R, class... Args>
class Delegate<R(Args...)> : public DelegateBase {
    static_assert((!std::is_reference_v<Args> && ...), "name a delegate's parameters as values");

public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}
    explicit Delegate(DelegateBase untyped) : DelegateBase(std::move(untyped)) {}

    template <class F>
        requires(!std::derived_from<F, DelegateBase> && std::is_invocable_r_v<R, F&, const Args&...>)
    Delegate(F function) : DelegateBase(Object::Allocate<Native<F>>(Object::RootClass(), std::move(function))) {}

    R operator()(const Args&... args) const { return Call<false>(args...); }

    /// Calls, and lets a script's error out to the caller as a `ScriptError`, where `operator()` logs it. A callback
    /// that has outlived its runtime does nothing and gives a default result, as there.
    R CallOrThrow(const Args&... args) const { return Call<true>(args...); }

    /// Calls, logs any error, and tells whether the call succeeded: as a bool, or by giving a result.
    auto Try(const Args&... args) const {
        const void* pointers[] = {&args..., nullptr};
        bool succeeded = false;
        if constexpr (std::is_void_v<R>) {
            Guarded([&] { succeeded = Invoke(pointers, nullptr); });
            return succeeded;
        } else {
            R result{};
            Guarded([&] { succeeded = Invoke(pointers, &result); });
            return succeeded ? std::optional<R>(std::move(result)) : std::nullopt;
        }
    }

private:
    template <bool throws>
    R Call(const Args&... args) const {
        const void* pointers[] = {&args..., nullptr};
        const auto invoke = [&](void* result) {
            if constexpr (throws) {
                InvokeOrThrow(pointers, result);
            } else {
                Invoke(pointers, result);
            }
        };
        if constexpr (std::is_void_v<R>) {
            invoke(nullptr);
        } else {
            R result{};
            invoke(&result);
            return result;
        }
    }

    template <class F>
    class Native final : public Callable {
    public:
        explicit Native(F function) : _function(std::move(function)) {}

        bool Invoke(const void* const* args, void* result) override {
            Call(args, result, std::index_sequence_for<Args...>());
            return true;
        }

    private:
        template <size_t... I>
        void Call([[maybe_unused]] const void* const* args, [[maybe_unused]] void* result, std::index_sequence<I...>) {
            if constexpr (std::is_void_v<R>) {
                _function(*static_cast<const Args*>(args[I])...);
            } else {
                *static_cast<R*>(result) = _function(*static_cast<const Args*>(args[I])...);
            }
        }

        F _function;
    };
};

using Action = Delegate<void()>;

}  // namespace ringside
