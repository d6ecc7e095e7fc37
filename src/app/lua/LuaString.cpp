#include "app/lua/LuaString.h"

#include "common/StringUtil.h"
#include "engine/core/Text.h"

namespace ringside {
namespace {

using std::string_view;

int ToIndex(size_t position) {
    return position == std::u16string::npos ? -1 : static_cast<int>(position);
}

int IndexOf(string_view text, string_view part, uint32_t start) {
    return ToIndex(Text::ToUtf16(text).find(Text::ToUtf16(part), start));
}

int LastIndexOf(string_view text, string_view part) {
    return ToIndex(Text::ToUtf16(text).rfind(Text::ToUtf16(part)));
}

std::string Substring(string_view text, uint32_t start, std::optional<uint32_t> length) {
    const std::u16string units = Text::ToUtf16(text);
    if (size_t{start} + length.value_or(0) > units.size()) throw Error("the range lies outside the text");
    return Text::ToUtf8(units.substr(start, length.value_or(units.size())));
}

}  // namespace

void LuaString::Describe(Class<LuaString>& c) {
    c.Named("String")
        .Function("Length", [](string_view text) { return Text::ToUtf16(text).size(); })
        .Function("IsNullOrEmpty", &StringUtil::isEmpty)
        .Function("Contains", &StringUtil::Contains)
        .Function("StartsWith", [](string_view text, string_view part) { return text.starts_with(part); })
        .Function("EndsWith", [](string_view text, string_view part) { return text.ends_with(part); })
        .Function("IndexOf", &IndexOf, 0)
        .Function("LastIndexOf", &LastIndexOf)
        .Function("Substring", &Substring)
        .Function("Replace", &Text::Replace)
        .Function("Split", &Text::Split)
        .Function("Trim", &Text::Trim)
        .Function("ToLower", &Text::ToLower)
        .Function("ToUpper", &Text::ToUpper)
        .Function("RemoveAllSpaces", &StringUtil::RemoveAllSpaces);
}

}  // namespace ringside
