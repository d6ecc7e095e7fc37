/*
 * Fills the numbered items of a format string, such as "{0,8:F2}", with script values.
 * CompositeFormat finds the items, FormatItem takes one apart, and FormatValue turns the argument
 * into text by its type. Numbers go to Standard first, for formats like "F2", and to Custom when
 * that declines, for patterns like "#,##0.0#". Most of the number formats round on decimal digits
 * held as text, which HeldDigits supplies, and not on the double itself. The helpers work on
 * magnitudes and the sign is added at the end. Malformed formats throw an Error.
 */
#include "app/lua/CompositeFormat.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "engine/core/ClassInfo.h"
#include "engine/core/Error.h"
#include "engine/core/Text.h"

namespace ringside {
namespace {

// Limits both the precision after a standard letter and the number of decimal placeholders in a
// custom format.
constexpr int maxPrecision = 99;
constexpr int maxAlignment = maxTextWidth;
// Numbers are rounded, half away from zero, from their first 15 significant digits, which is as many as a double
// holds for sure. So a decimal written in a script rounds as it reads: 1.005 shows as "1.01" with two decimals.
constexpr int heldDigits = 15;

/// "199" becomes "200", "99" becomes "100".
void Increment(std::string& digits) {
    // The carry runs from the last digit to the left: nines turn to zero until a digit can be
    // raised, which ends the loop.
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit != '9') return void(++*digit);
        *digit = '0';
    }
    // Reached only when every digit was a nine. The text is then one digit longer, which callers
    // have to allow for.
    digits.insert(digits.begin(), '1');
}

// A number as digits without a point: 1234 has the digits "1234", perhaps with zeros after them,
// and the exponent 3.
struct Significant {
    std::string digits;
    /// The power of ten of the first digit.
    int exponent = 0;
};

// Expects a magnitude, since a minus sign would upset the cutting by position below. The result
// has exactly 15 digits.
Significant HeldDigits(double magnitude) {
    // A percentage of the largest numbers.
    if (!std::isfinite(magnitude)) throw Error("the number is too large to show");
    if (magnitude == 0) return {std::string(heldDigits, '0'), 0};
    // One digit stands before the point, hence one decimal less than the digits wanted. 0.05 gives
    // "5.00000000000000e-02", which becomes a 5 with fourteen zeros and the exponent -2.
    const std::string text = fmt::format("{:.{}e}", magnitude, heldDigits - 1);
    return {text.substr(0, 1) + text.substr(2, heldDigits - 1), std::stoi(text.substr(text.find('e') + 1))};
}

/// The integer digits and `decimals` fraction digits of a magnitude, rounded.
std::pair<std::string, std::string> FixedDigits(double magnitude, int decimals) {
    // With two decimals, 1.005 has the whole "1" and a fraction starting with "005". "100" is
    // kept, the next digit is a 5, and "101" splits into "1" and "01".
    const auto [digits, exponent] = HeldDigits(magnitude);
    const ptrdiff_t integers = std::max(exponent + 1, 0);
    std::string whole = digits.substr(0, integers), fraction;
    // Numbers of 1e15 and more have more integer digits than are held, so zeros fill the rest:
    // 1e20 gets six.
    if (std::ssize(whole) < integers) whole.append(integers - whole.size(), '0');
    // Below one there is no integer digit, and this zero gives the carry a place to go: 0.999 with
    // two decimals keeps "099", which becomes "100" and so "1" and "00".
    if (whole.empty()) whole = "0";
    // Restores the zeros between the point and the first digit: 0.05 has the exponent -2 and gets
    // one.
    if (exponent < 0) fraction.assign(-exponent - 1, '0');
    // The start is capped because substr throws for one beyond the end, as with 1e20.
    fraction += digits.substr(std::min<size_t>(integers, digits.size()));
    // Leaves at least one digit more than is kept, so that the rounding digit read below exists.
    if (std::ssize(fraction) <= decimals) fraction.append(decimals + 1 - fraction.size(), '0');

    std::string kept = whole + fraction.substr(0, decimals);
    if (fraction[decimals] >= '5') Increment(kept);
    // Counted from the right, since a carry may have added an integer digit: 9.99 with one decimal
    // goes from "99" to "100", which is "10" and "0".
    const size_t keptIntegers = kept.size() - decimals;
    return {kept.substr(0, keptIntegers), kept.substr(keptIntegers)};
}

// Rounds to `count` digits, which must be at least 1. From 15 on there is nothing left to round,
// and zeros make up the length.
Significant SignificantDigits(double magnitude, int count) {
    Significant rounded = HeldDigits(magnitude);
    if (count >= heldDigits) {
        rounded.digits.append(count - heldDigits, '0');
        return rounded;
    }
    // Read before the resize, which cuts this digit off.
    const bool roundsUp = rounded.digits[count] >= '5';
    rounded.digits.resize(count);
    if (roundsUp) Increment(rounded.digits);
    // A carry through all digits moves the number up a power of ten: 9.99 to two digits gives
    // "100", which is cut to "10" with the exponent 1.
    if (std::ssize(rounded.digits) > count) {
        rounded.digits.pop_back();
        ++rounded.exponent;
    }
    return rounded;
}

/// As few digits as read back as the same double.
Significant ShortestDigits(double magnitude) {
    // Without a precision, fmt writes the shortest text that reads back the same, either plain or
    // with an exponent, so both forms are taken apart here.
    const std::string text = fmt::format("{}", magnitude);
    const size_t e = text.find('e');
    const std::string mantissa = text.substr(0, e);
    const size_t point = mantissa.find('.');
    Significant shortest{mantissa, e == text.npos ? 0 : std::stoi(text.substr(e + 1))};
    // The first digit's power follows from how many digits stand before the point: "1234.5" gives
    // 3, and "1.5e+20" stays at 20.
    shortest.exponent += static_cast<int>(point == mantissa.npos ? mantissa.size() : point) - 1;
    std::erase(shortest.digits, '.');
    // Zeros in front don't count as digits: "0.001" has become "0001", loses three and ends with
    // the exponent -3. The last digit always stays, even if it is a zero.
    const size_t leading = std::min(shortest.digits.find_first_not_of('0'), shortest.digits.size() - 1);
    shortest.digits.erase(0, leading);
    shortest.exponent -= static_cast<int>(leading);
    return shortest;
}

// The sign is always written, and `minDigits` pads with zeros: 5 gives "E+05" with two and "E+005"
// with three.
std::string ExponentText(char letter, int exponent, int minDigits) {
    return fmt::format("{}{}{:0{}}", letter, exponent < 0 ? '-' : '+', std::abs(exponent), minDigits);
}

/// Fixed notation unless the exponent is below -4 or at least `limit`. No trailing zeros.
std::string General(Significant number, int limit, char letter) {
    std::string& digits = number.digits;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int exponent = number.exponent;
    // With a limit of 15, 1e14 is written out while 1e15 becomes "1E+15". With a limit of 2, as
    // "G2" sets it, 123 becomes "1.2E+02".
    if (exponent <= -5 || exponent >= limit) {
        const std::string rest = digits.substr(1);
        return digits.substr(0, 1) + (rest.empty() ? "" : "." + rest) + ExponentText(letter, exponent, 2);
    }
    if (exponent < 0) return "0." + std::string(-exponent - 1, '0') + digits;
    // The trimmed zeros come back where they are integer digits: "12" with the exponent 3 is 1200.
    if (std::ssize(digits) <= exponent + 1) return digits + std::string(exponent + 1 - digits.size(), '0');
    return digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
}

// A comma goes before a digit when the digits from there on are a multiple of three: in 1234567
// before the 2 and the 5.
std::string Grouped(std::string_view digits) {
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

/// A minus only where a digit other than zero shows.
std::string Signed(bool negative, std::string body) {
    // A small negative number that rounds to nothing thus loses its sign: -0.001 with two decimals
    // is "0.00".
    return negative && body.find_first_of("123456789") != body.npos ? "-" + body : body;
}

// The range is checked before the cast, which is undefined for a double that int64_t can't hold.
// NaN and the infinities give nothing too.
std::optional<int64_t> Integral(double value) {
    if (std::trunc(value) != value || std::abs(value) >= 0x1p63) return std::nullopt;
    return static_cast<int64_t>(value);
}

// The whole text has to be used up: "12a", an empty text, a lone minus and a number too large for
// int all give nothing.
std::optional<int> ParseWhole(std::string_view text, bool maySign) {
    int number = 0;
    const bool isSigned = maySign && text.starts_with('-');
    const char* const end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data() + (isSigned ? 1 : 0), end, number);
    if (text.size() == (isSigned ? 1U : 0U) || failure != std::errc() || stop != end) return std::nullopt;
    return isSigned ? -number : number;
}

/// A letter and a precision of up to two digits, or none when `format` is a custom one.
std::optional<std::string> Standard(double value, std::string_view format) {
    const char letter = format.empty() ? 'G' : format[0];
    const std::optional<int> given = format.size() > 1 ? ParseWhole(format.substr(1), false) : std::nullopt;
    // Returning nothing passes the format on to Custom, as for "0.00" or "abc". A lone letter
    // never gets there: if the switch below doesn't know it, it throws.
    if (!std::isalpha(static_cast<unsigned char>(letter)) || (format.size() > 1 && !given)) return std::nullopt;
    // An absent precision compares as less than any number, so it passes here, and in "given > 0"
    // below it picks the default.
    if (given > maxPrecision) throw Error("the precision of \"{}\" is above {}", format, maxPrecision);

    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    const bool negative = value < 0;
    const double magnitude = std::abs(value);
    const auto whole = [&] {
        const std::optional<int64_t> integral = Integral(value);
        if (!integral) throw Error("the format \"{}\" is for whole numbers, and {} is none", format, value);
        return *integral;
    };
    // The sign comes from the original value, so `shown` is a magnitude and may be scaled, as for
    // percentages.
    const auto fixed = [&](double shown, int decimals, bool grouped) {
        const auto [integers, fraction] = FixedDigits(shown, decimals);
        return Signed(negative, (grouped ? Grouped(integers) : integers) + (decimals > 0 ? "." + fraction : ""));
    };

    switch (std::toupper(static_cast<unsigned char>(letter))) {
        case 'D': {
            const int64_t number = whole();
            // Negating as unsigned avoids signed overflow.
            const std::string digits = std::to_string(number < 0 ? -static_cast<uint64_t>(number) : number);
            // The precision counts digits without the sign: -42 with "D5" is "-00042".
            return Signed(negative,
                          std::string(std::max<ptrdiff_t>(given.value_or(0) - std::ssize(digits), 0), '0') + digits);
        }
        case 'X': {
            const int64_t number = whole();
            // A negative number shows its two's complement, in 32 bits where it fits.
            const uint64_t bits = number >= INT32_MIN && number < 0 ? static_cast<uint32_t>(number) : number;
            // The case of the letter sets the case of the digits: 255 is "ff" with "x" and "00FF"
            // with "X4".
            std::string digits = letter == 'x' ? fmt::format("{:x}", bits) : fmt::format("{:X}", bits);
            return std::string(std::max<ptrdiff_t>(given.value_or(0) - std::ssize(digits), 0), '0') + digits;
        }
        case 'F': return fixed(magnitude, given.value_or(2), false);
        case 'N': return fixed(magnitude, given.value_or(2), true);
        case 'P': return fixed(magnitude * 100, given.value_or(2), true) + " %";
        case 'E': {
            const int decimals = given.value_or(6);
            // One digit more than the decimals, for the one before the point: 1234.5 with "E2" is
            // "1.23E+003".
            const Significant number = SignificantDigits(magnitude, decimals + 1);
            const std::string rest = number.digits.substr(1);
            const char e = letter == 'e' ? 'e' : 'E';
            return Signed(negative, number.digits.substr(0, 1) + (rest.empty() ? "" : "." + rest) +
                                        ExponentText(e, number.exponent, 3));
        }
        case 'G': {
            // "G" and "G0" both mean 15 digits. The number of digits is also the limit at which
            // General turns to an exponent.
            const int digits = given > 0 ? *given : heldDigits;
            const char e = letter == 'g' ? 'e' : 'E';
            return Signed(negative, General(SignificantDigits(magnitude, digits), digits, e));
        }
        // Goes back to the double itself instead of its 15 held digits, and a precision after the
        // letter has no effect.
        case 'R': return Signed(negative, magnitude == 0 ? "0" : General(ShortestDigits(magnitude), heldDigits, 'E'));
        default: throw Error("the number format \"{}\" is not supported", format);
    }
}

/// The pieces of a custom format: sections split by ";" outside quotes.
std::vector<std::string_view> Sections(std::string_view format) {
    // The pieces are views into `format` and keep their quotes and backslashes, which WalkSection
    // reads later.
    std::vector<std::string_view> sections;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\') {
            // Skips the escaped character, so that "\;" doesn't split.
            ++i;
        } else if (c == ';') {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last piece is added even when empty, so there is always a first section.
    sections.push_back(format.substr(start));
    return sections;
}

/// Walks one section: `visit(kind, character)` with kind 'i' and 'd' for integer and decimal placeholders ('0' or
/// '#'), '.' for the point, ',' for a separator among the integers, '%' for a percent sign and 'l' for a literal.
template <class Visitor>
void WalkSection(std::string_view section, const Visitor& visit) {
    bool afterPoint = false;
    for (size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '\'' || c == '"') {
            // Without a closing quote, the rest of the section is literal and the walk ends.
            const size_t close = section.find(c, i + 1);
            for (const char quoted : section.substr(i + 1, close - i - 1)) visit('l', quoted);
            if (close == section.npos) return;
            i = close;
        } else if (c == '\\') {
            if (i + 1 < section.size()) visit('l', section[++i]);
        } else if (c == '0' || c == '#') {
            visit(afterPoint ? 'd' : 'i', c);
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
            visit('.', c);
        } else if (c == ',' && !afterPoint) {
            visit(',', c);
        } else {
            // A second point, or a comma after the point, also ends up here and shows as it is.
            visit(c == '%' ? '%' : 'l', c);
        }
    }
}

// Walks the chosen section twice: first to count placeholders, which settles rounding and padding,
// then to put the digits in their places.
std::string Custom(double value, std::string_view format) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    const std::vector<std::string_view> sections = Sections(format);
    std::string_view section = sections[0];
    bool addsSign = value < 0;
    // A section for negative numbers brings its own sign: -5 with "0;(0)" is "(5)". If it is
    // empty, the first section applies and the minus stays.
    if (value < 0 && sections.size() > 1 && !sections[1].empty()) {
        section = sections[1];
        addsSign = false;
    }
    if (value == 0 && sections.size() > 2 && !sections[2].empty()) section = sections[2];

    // For "#,##0.0#" the first walk finds four integer places with the first zero at index 3, two
    // decimals of which one is required, and grouping.
    int integers = 0, firstZero = -1, decimals = 0, minDecimals = 0;
    bool grouped = false;
    double scale = 1;
    WalkSection(section, [&](char kind, char c) {
        if (kind == 'i' && c == '0' && firstZero < 0) firstZero = integers;
        if (kind == 'i') ++integers;
        if (kind == 'd') ++decimals;
        if (kind == 'd' && c == '0') minDecimals = decimals;
        if (kind == ',' && integers > 0) grouped = true;
        if (kind == '%') scale *= 100;
    });
    if (decimals > maxPrecision) throw Error("the format \"{}\" has more than {} decimals", format, maxPrecision);

    // Rounds to all decimal placeholders, then drops trailing zeros that only a "#" stands for:
    // 1.5 with "0.0##" goes from "500" to "5".
    auto [whole, fraction] = FixedDigits(std::abs(value) * scale, decimals);
    while (std::ssize(fraction) > minDecimals && fraction.back() == '0') fraction.pop_back();
    // Every place from the first "0" on must show a digit, even where a "#" follows: "0##" asks
    // for three.
    const size_t minIntegers = firstZero < 0 ? 0 : integers - firstZero;
    // Leading zeros go first, so that a bare "#" shows nothing for 0.5, and the next line puts
    // back the required ones: 7 with "000" is "007".
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.size() < minIntegers) whole.insert(0, minIntegers - whole.size(), '0');

    std::string shown;
    int placed = 0, decimalsPlaced = 0;
    const auto digits = std::ssize(whole);
    WalkSection(section, [&](char kind, char c) {
        if (kind == 'i') {
            // Its place counted from the right. The first placeholder also takes every digit beyond the others.
            const ptrdiff_t right = integers - 1 - placed++;
            // The index of this placeholder's digit, negative when the number has fewer digits, in
            // which case nothing is shown.
            const ptrdiff_t last = digits - 1 - right;
            // 1234567 with "0,0" has two places: the first writes "1,234,56" and the second the 7.
            // `placed` has already been raised, so 1 marks the first.
            for (ptrdiff_t at = placed == 1 ? 0 : last; at >= 0 && at <= last; ++at) {
                const ptrdiff_t fromRight = digits - 1 - at;
                shown += whole[at];
                if (grouped && fromRight > 0 && fromRight % 3 == 0) shown += ',';
            }
        } else if (kind == 'd') {
            if (decimalsPlaced < std::ssize(fraction)) shown += fraction[decimalsPlaced];
            ++decimalsPlaced;
        } else if (kind == '.') {
            // The point goes along with the decimals: 3 with "0.##" is "3".
            if (!fraction.empty()) shown += '.';
        } else if (kind != ',') {
            shown += c;
        }
    });
    // The minus goes before the whole text, literals included: -5 with "$0" is "-$5".
    return Signed(addsSign, shown);
}

std::string FormatNumber(double value, std::string_view format) {
    if (std::optional<std::string> standard = Standard(value, format)) return *std::move(standard);
    return Custom(value, format);
}

// Applies the format to each part: a Vector2 of 1 and 2.5 is "(1, 2.5)" with an empty format.
template <size_t N>
std::string Tuple(std::string_view prefix, const std::array<float, N>& parts, std::string_view format) {
    std::string text = std::string(prefix) + "(";
    for (size_t i = 0; i < N; ++i) text += (i > 0 ? ", " : "") + FormatNumber(parts[i], format);
    return text + ")";
}

// A positive alignment pads on the left, a negative one on the right, and longer text is never
// cut. The length is in UTF-16 units, so "é" counts as one despite its two bytes.
std::string Padded(std::string text, int alignment) {
    const size_t length = Text::ToUtf16(text).size();
    const size_t width = static_cast<size_t>(std::abs(alignment));
    if (length >= width) return text;
    return alignment > 0 ? std::string(width - length, ' ') + text : text + std::string(width - length, ' ');
}

std::string FormatItem(std::string_view item, std::span<const Value> args) {
    // The first colon splits before any comma is looked for, so the format may contain both:
    // "0,8:#,##0" is argument 0, width 8 and the format "#,##0".
    const size_t colon = item.find(':');
    const std::string_view head = item.substr(0, colon);
    const std::string_view format = colon == item.npos ? std::string_view() : item.substr(colon + 1);
    const size_t comma = head.find(',');
    const std::optional<int> index = ParseWhole(Text::Trim(head.substr(0, comma)), false);
    const std::optional<int> alignment = comma == head.npos ? 0 : ParseWhole(Text::Trim(head.substr(comma + 1)), true);
    if (!index || !alignment) throw Error("\"{{{}}}\" is no format item", item);
    if (*index >= std::ssize(args)) throw Error("the format item \"{{{}}}\" has no argument", item);
    if (std::abs(*alignment) > maxAlignment) throw Error("the alignment of \"{{{}}}\" is too wide", item);
    return Padded(FormatValue(args[*index], format), *alignment);
}

}  // namespace

// The format matters only for numbers and for the parts of vectors, quaternions and colors. An
// empty value or a null object gives an empty text, and other objects show their class name.
std::string FormatValue(const Value& value, std::string_view format) {
    struct Visitor {
        std::string_view format;

        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(bool truth) const { return truth ? "True" : "False"; }
        std::string operator()(double number) const { return FormatNumber(number, format); }
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(const Vector2& v) const { return Tuple("", std::array{v.x, v.y}, format); }
        std::string operator()(const Vector3& v) const { return Tuple("", std::array{v.x, v.y, v.z}, format); }
        std::string operator()(const Quaternion& q) const { return Tuple("", std::array{q.x, q.y, q.z, q.w}, format); }
        std::string operator()(const Color& c) const { return Tuple("RGBA", std::array{c.r, c.g, c.b, c.a}, format); }
        std::string operator()(const Ref<Object>& object) const {
            return object ? object->GetClass().GetName() : std::string();
        }
    };
    return std::visit(Visitor{format}, value);
}

std::string CompositeFormat(std::string_view format, std::span<const Value> args) {
    std::string composed;
    for (size_t i = 0; i < format.size();) {
        const char c = format[i++];
        const bool isDoubled = i < format.size() && format[i] == c;
        // Doubled braces are tested before items, so "{{0}}" comes out as "{0}" without touching
        // the arguments.
        if ((c == '{' || c == '}') && isDoubled) {
            composed += c;
            ++i;
        } else if (c == '}') {
            throw Error("a \"}}\" stands alone in \"{}\"", format);
        } else if (c == '{') {
            // An item ends at the first closing brace, so its format can't contain one.
            const size_t close = format.find('}', i);
            if (close == format.npos) throw Error("a format item is left open in \"{}\"", format);
            // The argument's text goes straight to the result and is not searched for items again.
            composed += FormatItem(format.substr(i, close - i), args);
            i = close + 1;
        } else {
            composed += c;
        }
    }
    return composed;
}

}  // namespace ringside
