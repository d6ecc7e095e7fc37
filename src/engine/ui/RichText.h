#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace ringside {

struct TextStyle {
    float size = 0;
    bool bold = false;
    /// None for the text's own.
    std::optional<Color> color;
};

struct StyledLetter {
    char32_t letter = 0;
    /// Its place in the text, tags included, in UTF-16 units.
    int index = 0;
    TextStyle style;
};

/// The letters of `text`; what is not valid UTF-8 becomes replacement marks.
///
/// With `readTags`, <b>, <size=30> and <color=#ff8000> or <color=red> set the style up to their closing tags. Anything
/// else in angle brackets is text.
std::vector<StyledLetter> ReadLetters(std::string_view text, const TextStyle& style, bool readTags);

}  // namespace ringside
