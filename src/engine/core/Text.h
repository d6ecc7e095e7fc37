#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ringside {

/// Text is UTF-8. Whatever counts or indexes characters goes through UTF-16.
namespace Text {

/// Only ASCII letters change, so a lookup name is the same on every machine.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

/// An empty `from` replaces nothing.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
/// Keeps empty pieces, so there is always at least one.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::string_view Trim(std::string_view text);

/// What is not valid in the source becomes U+FFFD.
std::u16string ToUtf16(std::string_view text);
std::u32string ToUtf32(std::string_view text);
std::string ToUtf8(std::u16string_view text);
std::string ToUtf8(std::u32string_view text);

}  // namespace Text

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

/// A hash map that can be searched without making a string.
template <class T>
using StringMap = std::unordered_map<std::string, T, StringHash, std::equal_to<>>;

}  // namespace ringside
