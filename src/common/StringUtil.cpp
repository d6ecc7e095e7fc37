/*
 * Measures, trims, filters and formats text. Work on single characters goes through UTF-32, so
 * that one element is one whole code point, and results are turned back into UTF-8.
 */
#include "common/StringUtil.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Error.h"
#include "engine/core/Text.h"

namespace ringside::StringUtil {
namespace {

constexpr std::u32string_view punctuation = U" []^-_*()$%~!/@#&+=<>|?:`,.;\"×―…￥—《》！？：•·、。，；‘’“”";

int WidthOf(char32_t code) {
    // Codes from 0x10000 up take two UTF-16 units, counted as 2 each.
    return code < 0x80 ? 1 : code < 0x10000 ? 2 : 4;
}

}  // namespace

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != text.npos;
}

bool isEmpty(std::string_view text) {
    return text.empty();
}

bool HasChinese(std::string_view text) {
    // One ideograph in this range is enough; Chinese punctuation such as U+3002 lies outside it.
    return std::ranges::any_of(Text::ToUtf32(text),
                               [](char32_t code) { return code >= U'\u4e00' && code <= U'\u9fa5'; });
}

int Length(std::string_view text) {
    int length = 0;
    for (const char32_t code : Text::ToUtf32(text)) length += WidthOf(code);
    return length;
}

std::string InputRevise(std::string_view text, int limitLen) {
    std::u32string codes = Text::ToUtf32(text);
    // With a limit of 5, two Latin letters and two Chinese characters measure 6, so the last one
    // goes and 4 remains. A negative limit ends with empty text.
    for (int length = Length(text); length > limitLen && !codes.empty(); codes.pop_back()) {
        length -= WidthOf(codes.back());
    }
    return Text::ToUtf8(codes);
}

std::string Replace(std::string_view text, std::string_view oldValue, std::string_view newValue) {
    return Text::Replace(text, oldValue, newValue);
}

std::string RemoveAllSpaces(std::string_view text) {
    return Text::Replace(text, " ", "");
}

std::string RemoverSpecificChar(std::string_view text) {
    std::u32string codes = Text::ToUtf32(text);
    std::erase_if(codes, [](char32_t code) { return punctuation.find(code) != punctuation.npos; });
    return Text::ToUtf8(codes);
}

std::string ToFormat(std::string_view text, const std::vector<std::string>& values) {
    std::string filled(text);
    // The doubled braces produce a literal "{0}". Later values also fill placeholders that earlier
    // values brought in, and an index without a value stays as it is.
    for (size_t i = 0; i < values.size(); ++i) filled = Text::Replace(filled, fmt::format("{{{}}}", i), values[i]);
    return filled;
}

std::string numberToThousands(int64_t number) {
    std::string text = std::to_string(number);
    // The bound keeps a comma from following the minus sign: -123 stays whole, while -1234567
    // becomes "-1,234,567".
    for (ptrdiff_t at = std::ssize(text) - 3; at > (number < 0 ? 1 : 0); at -= 3) text.insert(at, ",");
    return text;
}

int thousandthToNumber(std::string_view text) {
    if (text.empty()) return 0;
    // from_chars accepts a minus sign but not a plus, so the plus is taken off first.
    const std::string digits = Text::Replace(text.substr(text.starts_with('+') ? 1 : 0), ",", "");
    int number = 0;
    const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    const std::string_view rest(end, digits.data() + digits.size());
    // "1,234.00" leaves ".00" and passes as 1234; "12.5" leaves ".5" and throws, as does a number
    // too large for int.
    const bool isWhole = rest.empty() || (rest[0] == '.' && rest.find_first_not_of('0', 1) == rest.npos);
    if (failure != std::errc() || !isWhole) throw Error("\"{}\" is not a whole number", text);
    return number;
}

}  // namespace ringside::StringUtil
