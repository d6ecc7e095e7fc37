#pragma once

#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"

namespace ringside {

/// Letters broken into lines, from a top left corner at the origin.
///
/// A line breaks at a line feed, and when it is full: after a space or a hyphen, or beside a Chinese character unless
/// that would strand punctuation. A word that is longer than a line breaks anywhere.
struct TextLayout {
    /// A letter that is drawn, which spaces and line feeds are not.
    struct Glyph : StyledLetter {
        int line = 0;
        float x = 0;
        float advance = 0;
    };

    struct Line {
        /// Without the spaces at its end.
        float width = 0;
        /// Both are distances down from the origin.
        float top = 0;
        float baseline = 0;
        float height = 0;
    };

    TextLayout() = default;
    /// `lineSpacing` scales the distance from one line to the next.
    TextLayout(const std::vector<StyledLetter>& letters, Font& font, float maxWidth, float lineSpacing);

    std::vector<Glyph> glyphs;
    std::vector<Line> lines;
    Vector2 size;
};

}  // namespace ringside
