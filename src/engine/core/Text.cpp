/*
 * Converts text between UTF-8, UTF-16 and UTF-32, next to small ASCII and substring helpers.
 * UTF-32 is the hub: both UTF-16 conversions pass through it, and bad input turns into the
 * replacement mark there, so the unchecked library routines only meet valid data.
 */
#include "engine/core/Text.h"

#include <utf8cpp/utf8.h>

#include <iterator>

namespace ringside::Text {
namespace {

constexpr char32_t replacementMark = 0xFFFD;

// Bytes of multi-byte UTF-8 characters lie outside both letter ranges and pass through untouched.
std::string ShiftLetters(std::string_view text, char from, char to) {
    std::string shifted(text);
    for (char& c : shifted) {
        if (c >= from && c < from + 26) c = static_cast<char>(c - from + to);
    }
    return shifted;
}

bool IsSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

}  // namespace

std::string ToLower(std::string_view text) {
    return ShiftLetters(text, 'A', 'a');
}

std::string ToUpper(std::string_view text) {
    return ShiftLetters(text, 'a', 'A');
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string replaced;
    // The view shrinks past each match, so inserted text is never searched again: replacing "aa"
    // with "b" in "aaa" gives "ba".
    for (size_t found; !from.empty() && (found = text.find(from)) != text.npos;) {
        replaced.append(text.substr(0, found)).append(to);
        text.remove_prefix(found + from.size());
    }
    return replaced.append(text);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // "a,,b" split at "," gives "a", "" and "b"; an empty separator gives the whole text as one
    // piece.
    for (size_t found; !separator.empty() && (found = text.find(separator)) != text.npos;) {
        pieces.emplace_back(text.substr(0, found));
        text.remove_prefix(found + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(blanks);
    // The result points into the caller's text and must not outlive it. All-blank text is answered
    // first, because substr throws on npos.
    return first == text.npos ? std::string_view() : text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::u32string ToUtf32(std::string_view text) {
    std::u32string decoded;
    for (auto next = text.begin(); next != text.end();) {
        const auto invalid = utf8::find_invalid(next, text.end());
        utf8::unchecked::utf8to32(next, invalid, std::back_inserter(decoded));
        if (invalid == text.end()) break;
        decoded += replacementMark;
        // Skipping a single byte resumes at the next possible start, so a character cut short
        // after two bytes yields two marks.
        next = invalid + 1;
    }
    return decoded;
}

std::u16string ToUtf16(std::string_view text) {
    const std::string valid = ToUtf8(ToUtf32(text));
    std::u16string units;
    utf8::unchecked::utf8to16(valid.begin(), valid.end(), std::back_inserter(units));
    return units;
}

std::string ToUtf8(std::u32string_view text) {
    std::string encoded;
    for (const char32_t code : text) {
        const bool valid = code <= 0x10FFFF && !IsSurrogate(code);
        utf8::unchecked::append(valid ? code : replacementMark, std::back_inserter(encoded));
    }
    return encoded;
}

std::string ToUtf8(std::u16string_view text) {
    std::u32string codes;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        // A high and a low half join into one code: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
        // 0x1F600. A lone half is kept here and becomes the mark in the UTF-32 overload.
        if ((code & 0xFC00) == 0xD800 && i + 1 < text.size() && (text[i + 1] & 0xFC00) == 0xDC00) {
            code = 0x10000 + ((code & 0x3FF) << 10) + (text[++i] & 0x3FF);
        }
        codes += code;
    }
    return ToUtf8(codes);
}

}  // namespace ringside::Text
