#pragma once

#include "engine/core/Class.h"

namespace ringside {

class Transform;

/// A number, a vector or a colour as a tween sees it: four components, the unused ones 0.
inline Vector4 ToComponents(float value) {
    return {value, 0, 0, 0};
}
inline Vector4 ToComponents(Vector2 value) {
    return {value, 0, 0};
}
inline Vector4 ToComponents(const Vector3& value) {
    return {value, 0};
}
inline Vector4 ToComponents(const Color& value) {
    return value.ToVector();
}

template <class T>
T FromComponents(const Vector4& components) {
    if constexpr (std::same_as<T, float>) {
        return components.x;
    } else if constexpr (std::same_as<T, Color>) {
        return Color::FromVector(components);
    } else {
        return T(components);
    }
}

template <class T>
inline constexpr int componentCountOf = sizeof(T) / sizeof(float);
template <>
inline constexpr int componentCountOf<float> = 1;

/// What a tween reads its start from and writes its values to.
struct TweenProperty {
    enum class Space { World, Local };

    /// A property of `owner`, by its getter and setter.
    template <class Owner, class Getter, class Setter>
    static TweenProperty Of(Owner& owner, Getter getter, Setter setter) {
        using T = std::remove_cvref_t<std::invoke_result_t<Getter, Owner&>>;
        return {owner, componentCountOf<T>,
                [held = Ref(owner), getter] { return std::optional(ToComponents(std::invoke(getter, *held))); },
                [held = Ref(owner), setter](const Vector4& value) {
                    std::invoke(setter, *held, FromComponents<T>(value));
                    return true;
                }};
    }

    /// A value behind two callbacks, either of which may fail or be missing.
    template <class T>
    static TweenProperty Of(Delegate<T()> getter, Delegate<void(T)> setter) {
        return {nullptr, componentCountOf<T>,
                [getter] {
                    if (!getter) throw Error("a tween has no getter");
                    const std::optional<T> value = getter.Try();
                    return value ? std::optional(ToComponents(*value)) : std::nullopt;
                },
                [setter](const Vector4& value) {
                    if (!setter) throw Error("a tween has no setter");
                    return setter.Try(FromComponents<T>(value));
                }};
    }

    /// Euler angles that start at 0 and turn `transform` on from where it is, about the world's axes or its own.
    /// Several such turns add up.
    static TweenProperty TurnOf(Transform& transform, Space axes);

    /// One component; the others stay as they are at each write.
    TweenProperty Component(int index) const;
    /// Writes whole numbers, if `snapping`.
    TweenProperty Snapped(bool snapping) const;
    /// An offset that starts at 0 and whose changes are added to the value, so that several tweens can share it.
    TweenProperty Blended() const;

    template <class Visit>
    void ForEachReference(const Visit& visit) const {
        for (const Object* object :
             {static_cast<const Object*>(target.Get()), static_cast<const Object*>(get.GetTarget().Get()),
              static_cast<const Object*>(set.GetTarget().Get())}) {
            if (object) visit(object);
        }
    }

    Ref<Object> target;
    int componentCount = 0;
    /// None, like false from `set`, is a failure that has been logged.
    Delegate<std::optional<Vector4>()> get;
    Delegate<bool(Vector4)> set;
};

}  // namespace ringside
