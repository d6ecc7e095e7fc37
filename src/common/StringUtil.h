#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Text helpers for names and numbers that a player types or reads. A character is a UTF-16 unit.
namespace ringside::StringUtil {

bool Contains(std::string_view text, std::string_view part);
bool isEmpty(std::string_view text);
bool HasChinese(std::string_view text);

/// The width on screen: 1 for each ASCII character, 2 for any other.
int Length(std::string_view text);
/// Drops characters from the end until `Length` is at most `limitLen`. Never leaves half a surrogate pair.
std::string InputRevise(std::string_view text, int limitLen);

std::string Replace(std::string_view text, std::string_view oldValue, std::string_view newValue);
/// Only U+0020.
std::string RemoveAllSpaces(std::string_view text);
/// Removes spaces and punctuation, both Latin and Chinese.
std::string RemoverSpecificChar(std::string_view text);
/// Puts each of `values` in the place of its "{index}", in order.
std::string ToFormat(std::string_view text, const std::vector<std::string>& values);

/// 1234567 as "1,234,567".
std::string numberToThousands(int64_t number);
/// Reads that form, with an optional sign and a fraction of zeros; 0 for empty text. Anything else throws.
int thousandthToNumber(std::string_view text);

}  // namespace ringside::StringUtil
