/*
 * Gives scripts string functions that count in UTF-16 units, although the texts themselves are
 * held as UTF-8. A typical function widens its text with Text::ToUtf16, checks the range, works on
 * the units and converts the result back, so an index from one function fits the next. The helpers
 * keep no state between calls, apart from one locale that is loaded once. LuaString::Describe at
 * the end ties them to their script names, and several names have more than one form.
 */
#include "app/lua/LuaString.h"

#include <clocale>
#include <cmath>
#include <cwctype>

#include "app/lua/CompositeFormat.h"
#include "common/StringUtil.h"
#include "engine/core/Text.h"
#include "engine/script/LuaHandle.h"

namespace ringside {
namespace {

using std::string_view;
using Values = std::vector<Value>;

// Turns "not found" into -1; any other position is passed on as it is.
int ToIndex(size_t position) {
    return position == std::u16string::npos ? -1 : static_cast<int>(position);
}

/// Throws unless `start` and `count` lie within `length` units; no count means the rest.
size_t CheckedCount(size_t length, int start, std::optional<int> count) {
    // The sign is tested first, because a negative start would become huge in the cast. A start
    // equal to the length is allowed and leaves a rest of 0.
    if (start < 0 || static_cast<size_t>(start) > length) throw Error("the index {} lies outside the text", start);
    const size_t rest = length - start;
    // Comparing with the rest, and not adding start and count, keeps a large count from
    // overflowing. With length 5 and start 2 the rest is 3, so a count of 3 passes and 4 throws.
    if (count && (*count < 0 || static_cast<size_t>(*count) > rest)) {
        throw Error("the range {} + {} lies outside the text", start, *count);
    }
    return count ? static_cast<size_t>(*count) : rest;
}

// A start beyond the end is no error here: the search finds nothing and the result is -1.
int IndexOf(string_view text, string_view part, uint32_t start) {
    return ToIndex(Text::ToUtf16(text).find(Text::ToUtf16(part), start));
}

// An empty part is found at the very end, so the result is then the length of the text.
int LastIndexOf(string_view text, string_view part) {
    return ToIndex(Text::ToUtf16(text).rfind(Text::ToUtf16(part)));
}

// With "hello", start 1 and length 3 give "ell", and start 5 gives an empty text.
std::string Substring(string_view text, uint32_t start, std::optional<uint32_t> length) {
    const std::u16string units = Text::ToUtf16(text);
    // The addition is done in size_t, since two large 32-bit values could wrap round and pass the
    // test. Without a length only the start is checked.
    if (size_t{start} + length.value_or(0) > units.size()) throw Error("the range lies outside the text");
    // The default length may reach past the end; substr cuts it. "hello" from 2 asks for 5 units
    // and gets "llo".
    return Text::ToUtf8(units.substr(start, length.value_or(units.size())));
}

/// Letters of every script change, one for one, so that indices and lengths stay as they were.
std::string MapCase(string_view text, bool toUpper) {
    // The C library's Unicode tables, without touching the process's locale.
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t());
    // Where the system lacks that locale, the engine's own mapping is used instead.
    if (!unicode) return toUpper ? Text::ToUpper(text) : Text::ToLower(text);
    // Code points rather than units, so that a letter beyond the first plane is mapped whole and
    // not as two surrogates.
    std::u32string codes = Text::ToUtf32(text);
    for (char32_t& code : codes) {
        const auto mapped = static_cast<char32_t>(toUpper ? towupper_l(static_cast<wint_t>(code), unicode)
                                                          : towlower_l(static_cast<wint_t>(code), unicode));
        // Both in or both beyond the first plane, so that the UTF-16 length is kept.
        if ((mapped > 0xFFFF) == (code > 0xFFFF)) code = mapped;
    }
    return Text::ToUtf8(codes);
}

/// A character is a UTF-16 unit: a number, or a text of one unit.
char16_t UnitOf(const Value& character) {
    // A text of two or more units, which includes a single character beyond the first plane, falls
    // through to the error at the end, as does an empty one.
    if (const auto* text = std::get_if<std::string>(&character)) {
        const std::u16string units = Text::ToUtf16(*text);
        if (units.size() == 1) return units[0];
    }
    // The range is tested before the cast, which would be undefined for a value that does not fit.
    // NaN fails both comparisons. 65 gives "A", while 65.5 is stopped by the test for a whole
    // number.
    if (const auto* number = std::get_if<double>(&character); number && *number >= 0 && *number <= 0xFFFF) {
        if (std::trunc(*number) == *number) return static_cast<char16_t>(*number);
    }
    throw Error("a character is one UTF-16 unit, as a number or a text");
}

// One unsuitable element throws for the whole list. The two halves of a surrogate pair may be
// given as two numbers.
std::u16string UnitsOf(const Values& characters) {
    std::u16string units;
    for (const Value& character : characters) units += UnitOf(character);
    return units;
}

// A fixed list, so the answer does not depend on the process's locale. Every entry fits in one
// unit, so units can be tested singly.
bool IsWhiteSpace(char16_t unit) {
    return (unit >= 0x09 && unit <= 0x0D) || unit == 0x20 || unit == 0x85 || unit == 0xA0 || unit == 0x1680 ||
           (unit >= 0x2000 && unit <= 0x200A) || unit == 0x2028 || unit == 0x2029 || unit == 0x202F || unit == 0x205F ||
           unit == 0x3000;
}

// Bit flags: trimBoth is 3, so both loops in TrimUnits run for it.
enum Ends { trimStart = 1, trimEnd = 2, trimBoth = trimStart | trimEnd };

/// Without `characters`, white space.
std::string TrimUnits(string_view text, std::u16string_view characters, Ends ends) {
    const std::u16string units = Text::ToUtf16(text);
    const auto trims = [&](char16_t unit) {
        // An empty set means white space, and so does an empty table from a script, since UnitsOf
        // then returns nothing.
        return characters.empty() ? IsWhiteSpace(unit) : characters.find(unit) != characters.npos;
    };
    // The kept part is [first, last). For "  ab " trimmed at both ends, first stops at 2 and last
    // at 4. If everything is trimmed the two meet, and the result is empty.
    size_t first = 0, last = units.size();
    while ((ends & trimStart) && first < last && trims(units[first])) ++first;
    while ((ends & trimEnd) && last > first && trims(units[last - 1])) --last;
    return Text::ToUtf8(std::u16string_view(units).substr(first, last - first));
}

// Registers two forms under one name: one takes the characters as a text, empty by default, the
// other as a list. `E` is a template argument, so the lambdas need no capture.
template <Ends E>
void DescribeTrim(Class<LuaString>& c, string_view name) {
    c.Function(
         name, [](string_view text, string_view characters) { return TrimUnits(text, Text::ToUtf16(characters), E); },
         std::string())
        .Function(name,
                  [](string_view text, const Values& characters) { return TrimUnits(text, UnitsOf(characters), E); });
}

// "7" padded on the left to 3 with "0" needs 3 - 1 = 2 units and becomes "007".
std::string Pad(string_view text, int totalWidth, const Value& paddingChar, bool onLeft) {
    // Checked before anything is allocated, so a script's number cannot ask for an enormous text.
    if (totalWidth < 0 || totalWidth > maxTextWidth) throw Error("a text cannot be {} units wide", totalWidth);
    const std::u16string units = Text::ToUtf16(text);
    // Read before the early return, so an unsuitable padding character throws even when no padding
    // is needed.
    const char16_t unit = UnitOf(paddingChar);
    // Also keeps the subtraction below from going under zero.
    if (units.size() >= static_cast<size_t>(totalWidth)) return std::string(text);
    const std::u16string padding(totalWidth - units.size(), unit);
    return Text::ToUtf8(onLeft ? padding + units : units + padding);
}

std::string Insert(string_view text, int startIndex, string_view value) {
    std::u16string units = Text::ToUtf16(text);
    // Called only for its check: a count of 0 fits everywhere from 0 to the length, so inserting
    // at the very end appends.
    CheckedCount(units.size(), startIndex, 0);
    return Text::ToUtf8(units.insert(startIndex, Text::ToUtf16(value)));
}

std::string Remove(string_view text, int startIndex, std::optional<int> count) {
    std::u16string units = Text::ToUtf16(text);
    const size_t removed = CheckedCount(units.size(), startIndex, count);
    // Without a count the index must name an existing unit. For "abc", 3 alone throws, 3 with a
    // count of 0 returns "abc", and 1 alone leaves "a".
    if (!count && static_cast<size_t>(startIndex) == units.size())
        throw Error("the index {} lies outside the text", startIndex);
    return Text::ToUtf8(units.erase(startIndex, removed));
}

int IndexOfAny(string_view text, std::u16string_view anyOf, int startIndex, std::optional<int> count) {
    const std::u16string units = Text::ToUtf16(text);
    const size_t searched = CheckedCount(units.size(), startIndex, count);
    // The view is cut only at its end, so the position found still counts from the start of the
    // text. In "a,b;c" with start 2 and count 2 the view is "a,b;", and a search for ";" gives 3.
    const size_t found = std::u16string_view(units).substr(0, startIndex + searched).find_first_of(anyOf, startIndex);
    return ToIndex(found);
}

// Each unit comes out as a number from 0 to 65535, a form that UnitOf accepts again.
std::vector<int> ToCharArray(string_view text, int startIndex, std::optional<int> length) {
    const std::u16string units = Text::ToUtf16(text);
    const size_t count = CheckedCount(units.size(), startIndex, length);
    return {units.begin() + startIndex, units.begin() + startIndex + static_cast<ptrdiff_t>(count)};
}

/// Alphabetical, case deciding only between texts that are otherwise the same, the lower first.
int Compare(string_view a, string_view b, bool ignoreCase) {
    const std::u16string x = Text::ToUtf16(a), y = Text::ToUtf16(b);
    // MapCase keeps lengths, so a position in `x` is the same position in `foldedX`; the last step
    // relies on this.
    const std::u16string foldedX = Text::ToUtf16(MapCase(a, false)), foldedY = Text::ToUtf16(MapCase(b, false));
    if (foldedX != foldedY) return foldedX < foldedY ? -1 : 1;
    if (ignoreCase || x == y) return 0;
    // The folded texts are equal here but the originals are not, so a differing unit is sure to
    // exist.
    const size_t differs = std::ranges::mismatch(x, y).in1 - x.begin();
    // The text that already has the lower-case unit at that place comes first: "apple" against
    // "Apple" gives -1, and the other way round 1.
    return x[differs] == foldedX[differs] ? -1 : 1;
}

/// By the kinds of comparison that scripts know by number, 0 to 5; the odd ones ignore case.
bool Equals(string_view a, string_view b, int comparisonType) {
    if (comparisonType < 0 || comparisonType > 5) throw Error("there is no kind of comparison {}", comparisonType);
    // "Ab" and "ab" differ under kind 4 but are equal under kind 5, which goes through the folded
    // comparison.
    return comparisonType % 2 == 0 ? a == b : Compare(a, b, true) == 0;
}

std::string Join(string_view separator, const Values& values, int startIndex, std::optional<int> count) {
    // Start and count refer to values, from 0. Of a, b and c with "-", start 1 and count 2 give
    // "b-c"; a count of 0 gives an empty text.
    const size_t joined = CheckedCount(values.size(), startIndex, count);
    std::string text;
    for (size_t i = 0; i < joined; ++i)
        text += (i > 0 ? std::string(separator) : "") + FormatValue(values[startIndex + i]);
    return text;
}

/// A plain table stands for the list of its values, as when a script hands over its arguments in an array.
Values ArgumentsIn(Value value) {
    // Any other value becomes a list of one.
    if (const Ref<LuaTable> table = ObjectIn<LuaTable>(value)) return table->GetArray();
    return {std::move(value)};
}

// With no arguments the array is empty, but the format is still processed, so "{{" becomes "{"
// there too.
template <class... Args>
std::string FormatWith(string_view format, Args... args) {
    return CompositeFormat(format, std::array<Value, sizeof...(Args)>{std::move(args)...});
}

// The fold has no starting value, so at least one argument is needed.
template <class... Args>
std::string ConcatOf(Args... args) {
    return (FormatValue(args) + ...);
}

}  // namespace

// Values after a function are the defaults of its last parameters. Forms that share a name differ
// in the number or type of their arguments, so a new one must stay distinguishable from the rest.
// Concat takes up to four separate values and Format up to six; longer lists go in a table through
// the form with a single value.
void LuaString::Describe(Class<LuaString>& c) {
    c.Named("String")
        .StaticProperty("Empty", [] { return std::string(); })
        .Function("Length", [](string_view text) { return Text::ToUtf16(text).size(); })
        .Function("IsNullOrEmpty", &StringUtil::isEmpty)
        .Function("Contains", &StringUtil::Contains)
        .Function("StartsWith", [](string_view text, string_view part) { return text.starts_with(part); })
        .Function("EndsWith", [](string_view text, string_view part) { return text.ends_with(part); })
        .Function("IndexOf", &IndexOf, 0)
        .Function("LastIndexOf", &LastIndexOf)
        .Function(
            "IndexOfAny",
            [](string_view text, string_view anyOf, int startIndex, std::optional<int> count) {
                return IndexOfAny(text, Text::ToUtf16(anyOf), startIndex, count);
            },
            0, std::optional<int>())
        .Function(
            "IndexOfAny",
            [](string_view text, const Values& anyOf, int startIndex, std::optional<int> count) {
                // Here each element must be a single unit, or UnitsOf throws.
                return IndexOfAny(text, UnitsOf(anyOf), startIndex, count);
            },
            0, std::optional<int>())
        .Function("Substring", &Substring)
        .Function("Insert", &Insert)
        .Function("Remove", &Remove)
        .Function("Replace", &Text::Replace)
        .Function("Split", &Text::Split)
        .Function("ToCharArray", &ToCharArray, 0, std::optional<int>())
        .Function("ToLower", [](string_view text) { return MapCase(text, false); })
        .Function("ToUpper", [](string_view text) { return MapCase(text, true); })
        .Function(
            "PadLeft", [](string_view text, int width, Value unit) { return Pad(text, width, unit, true); },
            Value(std::string(" ")))
        .Function(
            "PadRight", [](string_view text, int width, Value unit) { return Pad(text, width, unit, false); },
            Value(std::string(" ")))
        .Function("Compare", [](string_view a, string_view b) { return Compare(a, b, false); })
        .Function("Compare", &Compare)
        .Function("Equals", [](string_view a, string_view b) { return a == b; })
        .Function("Equals", &Equals)
        .Function("Join", &Join, 0, std::optional<int>())
        .Function("Concat", [](Value values) { return Join("", ArgumentsIn(std::move(values)), 0, std::nullopt); })
        .Function("Concat", &ConcatOf<Value, Value>)
        .Function("Concat", &ConcatOf<Value, Value, Value>)
        .Function("Concat", &ConcatOf<Value, Value, Value, Value>)
        .Function("Format", &FormatWith<>)
        .Function("Format",
                  [](string_view format, Value args) { return CompositeFormat(format, ArgumentsIn(std::move(args))); })
        .Function("Format", &FormatWith<Value, Value>)
        .Function("Format", &FormatWith<Value, Value, Value>)
        .Function("Format", &FormatWith<Value, Value, Value, Value>)
        .Function("Format", &FormatWith<Value, Value, Value, Value, Value>)
        .Function("Format", &FormatWith<Value, Value, Value, Value, Value, Value>)
        .Function("RemoveAllSpaces", &StringUtil::RemoveAllSpaces);
    DescribeTrim<trimBoth>(c, "Trim");
    DescribeTrim<trimStart>(c, "TrimStart");
    DescribeTrim<trimEnd>(c, "TrimEnd");
}

}  // namespace ringside
