#pragma once

#include "engine/core/Class.h"

namespace ringside {

/// Registers one class or enumeration with a Lua runtime, under its name.
struct Binding {
    enum class Place {
        /// A global table, or one under its outer class.
        Named,
        /// The class's static functions become globals.
        Globals,
        /// Named, and its static functions are also methods of every string.
        Strings,
    };

    const ClassInfo* classInfo = nullptr;
    const EnumInfo* enumInfo = nullptr;
    Place place = Place::Named;

    const std::string& GetName() const { return classInfo ? classInfo->GetName() : enumInfo->GetName(); }
};

template <class T>
Binding Bind(Binding::Place place = Binding::Place::Named) {
    if constexpr (std::is_enum_v<T>) {
        return {nullptr, &EnumOf<T>(), place};
    } else {
        return {&ClassOf<T>(), nullptr, place};
    }
}

}  // namespace ringside
