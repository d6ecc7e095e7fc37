#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace ringside {

/// A type's name as scripts and content write it: no namespace, and a dot after an outer class.
std::string NameOfType(const std::type_info& type);

/// The named values of an enumeration, read from its declaration by the compiler.
class EnumInfo {
public:
    struct Entry {
        std::string_view name;
        int value;
    };

    /// `spellings[i]` is how the compiler prints the value i.
    EnumInfo(const std::type_info& type, std::span<const char* const> spellings);

    const std::string& GetName() const { return _name; }
    const std::vector<Entry>& GetEntries() const { return _entries; }

    const Entry* Find(std::string_view name) const;
    /// The number in decimal, for a value without a name.
    std::string NameOf(int64_t value) const;

private:
    std::string _name;
    std::vector<Entry> _entries;
};

namespace detail {

template <auto Enumerator>
constexpr const char* Spell() {
    return __PRETTY_FUNCTION__;
}

template <class E, int... Values>
EnumInfo MakeEnumInfo(std::integer_sequence<int, Values...>) {
    const char* const spellings[] = {Spell<static_cast<E>(Values)>()...};
    return {typeid(E), spellings};
}

}  // namespace detail

/// Needs no description, but only the values from 0 to 64 of an `enum class` are known by name.
template <class E>
const EnumInfo& EnumOf() {
    static const EnumInfo info = detail::MakeEnumInfo<E>(std::make_integer_sequence<int, 65>());
    return info;
}

template <class E>
std::string EnumName(E value) {
    return EnumOf<E>().NameOf(static_cast<int64_t>(value));
}

}  // namespace ringside
