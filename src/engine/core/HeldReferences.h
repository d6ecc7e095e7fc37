#pragma once

#include <optional>
#include <ranges>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/ClassInfo.h"
#include "engine/core/Delegate.h"
#include "engine/core/Value.h"

namespace ringside::detail {

template <class T>
inline constexpr bool isOptional = false;
template <class T>
inline constexpr bool isOptional<std::optional<T>> = true;

template <class T>
inline constexpr bool isPair = false;
template <class A, class B>
inline constexpr bool isPair<std::pair<A, B>> = true;

/// Calls `visit` with each object that `value` refers to: through `Ref`s and delegates, standard containers, smart
/// pointers, optionals and pairs, described records, and any type that says itself with `ForEachReference(visit)`. A
/// type that may hold a reference in another way does not compile, so that what a class holds is always what a walk
/// finds.
template <class M, class Visit>
void WalkHeld(const M& value, const Visit& visit) {
    if constexpr (std::derived_from<M, RefBase>) {
        if (const Object* object = value.GetObject()) visit(object);
    } else if constexpr (std::derived_from<M, DelegateBase>) {
        if (const Object* target = value.GetTarget().Get()) visit(target);
    } else if constexpr (std::is_trivially_copyable_v<M> || std::same_as<M, std::string>) {
        // Holds no reference.
    } else if constexpr (std::same_as<M, Value>) {
        if (const auto* object = std::get_if<Ref<Object>>(&value); object && object->Get()) visit(object->Get());
    } else if constexpr (isOptional<M> || requires { value.get() == &*value; }) {
        if (value) WalkHeld(*value, visit);
    } else if constexpr (isPair<M>) {
        WalkHeld(value.first, visit);
        WalkHeld(value.second, visit);
    } else if constexpr (requires { value.ForEachReference(visit); }) {
        value.ForEachReference(visit);
    } else if constexpr (std::ranges::range<const M>) {
        for (const auto& element : value) WalkHeld(element, visit);
    } else if constexpr (requires { value.ForEachInPlace([](const auto&) {}); }) {
        value.ForEachInPlace([&](const auto& element) { WalkHeld(element, visit); });
    } else {
        static_assert(requires { &M::Describe; }, "say how a held member's references are walked: ForEachReference");
        ClassOf<M>().ForEachReference(const_cast<M*>(&value), visit);
    }
}

}  // namespace ringside::detail
