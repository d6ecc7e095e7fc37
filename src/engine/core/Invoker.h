/*
 * Puts methods, free functions and lambdas behind one type-erased call that takes untyped argument
 * pointers. The binding functions deduce a signature into a `Bound`, whose `Erase` stores the
 * target's raw bytes beside a pointer to the matching `Call`. `Call` reads the target back,
 * unpacks each argument from its carried form and stores the result. Whoever calls must lay out
 * arguments in exactly the carried types, since nothing here checks them.
 */
#pragma once

#include <cstring>
#include <functional>
#include <tuple>

#include "engine/core/ClassInfo.h"

// Turns a function into an `Invoker`. One body is compiled for each distinct signature, not for each function; a member
// named at compile time gets bodies of its own, which call it directly.
namespace ringside::detail {

template <class T>
concept ObjectType = std::is_base_of_v<Object, T>;

/// The type in which a parameter or result of type `T` is held on its way.
template <class T>
struct Carrier {
    using Is = T;
};
template <ObjectType T>
struct Carrier<T> {
    using Is = Ref<T>;
};
// Holding a string instead of a view keeps the characters alive for the whole call.
template <>
struct Carrier<std::string_view> {
    using Is = std::string;
};
template <>
struct Carrier<ClassInfo> {
    using Is = const ClassInfo*;
};

// Drops references and const first, so `const std::string&` and `std::string` are carried alike.
template <class T>
using Carried = typename Carrier<std::remove_cvref_t<T>>::Is;

// A parameter that the function can write back through: `int&` is one, `const int&` and `int&&`
// are not. A reference to an object is not one either, as it only names the object.
template <class P>
inline constexpr bool isOut =
    std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>> && !ObjectType<std::decay_t<P>>;

// `argument` must point to a `Carried<P>`. An out parameter gets the holder itself, so writes
// reach the caller. Other values are handed over as movable, so a holder may be emptied by the
// call and must not be relied on afterwards.
template <class P>
decltype(auto) Unpack(void* argument) {
    auto& held = *static_cast<Carried<P>*>(argument);
    if constexpr (ObjectType<std::decay_t<P>> || std::same_as<std::decay_t<P>, ClassInfo>) {
        return *held;
    } else if constexpr (isOut<P>) {
        return held;
    } else {
        return std::move(held);
    }
}

template <class T>
T& SelfAs(void* self) {
    if constexpr (ObjectType<T>) {
        // For object types `self` was an `Object*` before it became void. It must go back through
        // that type, because a `T` with several bases may start at another address than its
        // `Object` part.
        return *static_cast<T*>(static_cast<Object*>(self));
    } else {
        return *static_cast<T*>(self);
    }
}

template <class Target>
Invoker MakeInvoker(Target target, decltype(Invoker::call) call) {
    // A pointer to a member function is commonly larger than a plain one, so the fit is checked
    // for each target type.
    static_assert(sizeof(Target) <= sizeof(Invoker::target));
    Invoker invoker{call};
    // Only bytes are kept and no destructor will run, which suits the pointers and empty structs
    // that are bound here.
    std::memcpy(invoker.target, static_cast<const void*>(&target), sizeof(target));
    return invoker;
}

// `Target` must be the type that was stored. `Erase` ensures it by pairing the bytes with the
// `Call` of the same `Bound`.
template <class Target>
Target TargetOf(const Invoker& invoker) {
    Target target;
    std::memcpy(static_cast<void*>(&target), invoker.target, sizeof(target));
    return target;
}

/// `Self` is void for a static function.
template <class Target, class Self, class R, class... Params>
struct Bound {
    using Result = Carried<R>;
    using Parameters = std::tuple<Carried<Params>...>;

    Target target;

    /// Whether `CallWithNumbers` serves it.
    static constexpr bool takesNumbers =
        (std::is_void_v<R> || NumberLike<Result>) && ((NumberLike<Carried<Params>> && !isOut<Params>) && ...);

    Invoker Erase() const { return MakeInvoker(target, &Call); }

    // Bindings with equal carried types and out mask share one signature: a parameter of
    // `std::string_view` and one of `const std::string&` give the same.
    static const Signature* GetSignature() { return &signatureOf<OutMask(), Result, Carried<Params>...>; }

private:
    // Bit i is set when parameter i is an out parameter: `(int, float&, bool)` gives 2. The mask
    // has room for 32 parameters.
    static constexpr uint32_t OutMask() {
        uint32_t mask = 0;
        [[maybe_unused]] int index = 0;
        ((mask |= static_cast<uint32_t>(isOut<Params>) << index++), ...);
        return mask;
    }

    template <size_t... I>
    static R Apply(Target target, [[maybe_unused]] void* self, [[maybe_unused]] void* const* args,
                   std::index_sequence<I...>) {
        if constexpr (std::is_void_v<Self>) {
            return target(Unpack<Params>(args[I])...);
        } else if constexpr (std::is_member_function_pointer_v<Target>) {
            // The first form ignores `self`, this one calls through a member pointer, and the last
            // passes `self` as the first argument.
            return (SelfAs<Self>(self).*target)(Unpack<Params>(args[I])...);
        } else {
            return target(SelfAs<Self>(self), Unpack<Params>(args[I])...);
        }
    }

    // `result` must point to a live `Result`, since it is assigned and not constructed. It is not
    // touched when the function returns void.
    static void Call(const Invoker& invoker, void* self, void* const* args, [[maybe_unused]] void* result) {
        const auto target = TargetOf<Target>(invoker);
        if constexpr (std::is_void_v<R>) {
            Apply(target, self, args, std::index_sequence_for<Params...>());
        } else {
            *static_cast<Result*>(result) = Apply(target, self, args, std::index_sequence_for<Params...>());
        }
    }

public:
    /// See `MethodInfo::callWithNumbers`.
    static bool CallWithNumbers(const Invoker& invoker, void* self, const double* numbers, double* result)
        requires takesNumbers
    {
        return CallWithNumbersAt(invoker, self, numbers, result, std::index_sequence_for<Params...>());
    }

private:
    template <size_t... I>
    static bool CallWithNumbersAt(const Invoker& invoker, void* self, [[maybe_unused]] const double* numbers,
                                  double* result, std::index_sequence<I...>) {
        Parameters values;
        // Stops at the first number that does not convert, before the target has run, so a false
        // result means that nothing was called.
        if (!(FromNumber(numbers[I], std::get<I>(values)) && ...)) return false;
        // The closing null keeps the array from having no elements when there are no parameters.
        void* const args[] = {&std::get<I>(values)..., nullptr};
        const auto target = TargetOf<Target>(invoker);
        // A function without a result reports 0, so `*result` is set whenever this returns true.
        if constexpr (std::is_void_v<R>) {
            Apply(target, self, args, std::index_sequence_for<Params...>());
            *result = 0;
        } else {
            *result = ToNumber<Result>(Apply(target, self, args, std::index_sequence_for<Params...>()));
        }
        return true;
    }
};

// `T` is named by the caller and `C` is deduced, so an inherited method can be bound: `self` is
// cast to `T`, and the language then finds the base within it.
template <class T, class R, class C, class... Params>
auto BindMethod(R (C::*method)(Params...)) {
    return Bound<decltype(method), T, R, Params...>{method};
}
template <class T, class R, class C, class... Params>
auto BindMethod(R (C::*method)(Params...) const) {
    return Bound<decltype(method), T, R, Params...>{method};
}
template <class T, class R, class C, class... Params>
auto BindMethod(R (*function)(C&, Params...)) {
    return Bound<decltype(function), T, R, Params...>{function};
}
/// For a member known at compile time: the call goes straight to it, and the compiler may fold it in, where a call
/// through a pointer leaves the processor to guess where it goes.
template <auto method, class T, class R, class SelfRef, class... Params>
auto BindDirectAs() {
    // Has no fields, because the method is part of the type. Each method thus gets its own `Call`
    // and its own compiled bodies.
    struct Call {
        R operator()(SelfRef self, Params... params) const {
            return std::invoke(method, self, std::forward<Params>(params)...);
        }
    };
    return Bound<Call, T, R, Params...>{};
}
// The argument serves only to deduce the signature; the function called is the template argument
// `method`.
template <auto method, class T, class R, class C, class... Params>
auto BindDirect(R (C::*)(Params...)) {
    return BindDirectAs<method, T, R, C&, Params...>();
}
template <auto method, class T, class R, class C, class... Params>
auto BindDirect(R (C::*)(Params...) const) {
    return BindDirectAs<method, T, R, const C&, Params...>();
}
template <auto method, class T, class R, class C, class... Params>
auto BindDirect(R (*)(C&, Params...)) {
    return BindDirectAs<method, T, R, C&, Params...>();
}
template <class T, class Lambda>
    requires std::is_class_v<Lambda>
auto BindMethod(Lambda lambda) {
    // The plus turns the lambda into a plain function pointer, so a lambda with captures does not
    // compile.
    return BindMethod<T>(+lambda);
}

template <class R, class... Params>
auto BindFunction(R (*function)(Params...)) {
    return Bound<decltype(function), void, R, Params...>{function};
}
template <class Lambda>
    requires std::is_class_v<Lambda>
auto BindFunction(Lambda lambda) {
    return BindFunction(+lambda);
}

// Picks one overload by its parameter types: given an overloaded name, only the function that
// takes exactly `Params` can be deduced. Two methods that differ in const alone both match, which
// is ambiguous and does not compile.
template <class... Params>
struct OverloadPicker {
    template <class R, class C>
    constexpr auto operator()(R (C::*method)(Params...)) const {
        return method;
    }
    template <class R, class C>
    constexpr auto operator()(R (C::*method)(Params...) const) const {
        return method;
    }
    template <class R>
    constexpr auto operator()(R (*function)(Params...)) const {
        return function;
    }
};

}  // namespace ringside::detail
