/*
 * Turns what the compiler knows about types and enumerators into the names that scripts use. A
 * mangled type name is demangled and shortened, and the printed spellings of an enumeration's
 * values are sifted for those that have a name. Lookups in both directions then scan that list.
 */
#include "engine/core/Enum.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/core/Text.h"

namespace ringside {

std::string NameOfType(const std::type_info& type) {
    // The demangler allocates with malloc, hence `std::free`. On failure it gives null, and the
    // mangled name is used.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
    std::string name = demangled ? demangled.get() : type.name();
    for (const char* scope : {"ringside::", "(anonymous namespace)::"}) name = Text::Replace(name, scope, "");
    return Text::Replace(name, "::", ".");
}

EnumInfo::EnumInfo(const std::type_info& type, std::span<const char* const> spellings) : _name(NameOfType(type)) {
    for (size_t value = 0; value < spellings.size(); ++value) {
        // A named value is printed as "... = Scope::Name]", any other as "... = (Scope)7]".
        std::string_view spelling = spellings[value];
        spelling.remove_suffix(1);
        const size_t before = spelling.find_last_of(":) ");
        // The entry's name is a view into the spelling, so the spellings must outlive this object.
        if (spelling[before] == ':') _entries.push_back({spelling.substr(before + 1), static_cast<int>(value)});
    }
}

const EnumInfo::Entry* EnumInfo::Find(std::string_view name) const {
    const auto found = std::ranges::find(_entries, name, &Entry::name);
    return found == _entries.end() ? nullptr : &*found;
}

std::string EnumInfo::NameOf(int64_t value) const {
    const auto found = std::ranges::find(_entries, value, &Entry::value);
    return found == _entries.end() ? std::to_string(value) : std::string(found->name);
}

}  // namespace ringside
