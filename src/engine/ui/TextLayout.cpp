/*
 * Breaks styled letters into lines and gives each drawn letter its place. The constructor
 * repeatedly takes the letters of one line from CountFirstLine, places them, and goes on with the
 * rest. Both steps measure with AdvanceOf, so the widths that decide a break are the widths that
 * are laid out.
 */
#include "engine/ui/TextLayout.h"

#include <span>

namespace ringside {
namespace {

using Letters = std::span<const StyledLetter>;

bool IsBlank(char32_t letter) {
    return letter <= ' ';
}

bool CanBreakBetween(char32_t before, char32_t after) {
    constexpr std::u32string_view closing = U"，。、；：？！）》」』】”’…,.;:?!)]%";
    constexpr std::u32string_view opening = U"（《「『【“‘([";
    constexpr char32_t firstIdeographic = 0x2E80;

    // Tested first, so a line may break after a space even if a closing mark follows.
    if (IsBlank(before)) return true;
    if (closing.find(after) != closing.npos || opening.find(before) != opening.npos) return false;
    return before == '-' || before >= firstIdeographic || after >= firstIdeographic;
}

float AdvanceOf(const StyledLetter& styled, Font& font) {
    // A tab is as wide as four regular spaces wherever it stands; it does not align to stops.
    if (styled.letter == '\t') return 4 * font.GetAdvance(' ', false) * styled.style.size;
    return styled.letter < ' ' ? 0 : font.GetAdvance(styled.letter, styled.style.bold) * styled.style.size;
}

/// How many of the letters go on their first line; at least one.
size_t CountFirstLine(Letters letters, Font& font, float maxWidth) {
    // A rectangle that was fitted to the text must hold it, rounding or not.
    constexpr float slack = 0.01f;
    float x = 0;
    size_t lastBreak = 0;
    for (size_t i = 0; i < letters.size(); ++i) {
        const char32_t letter = letters[i].letter;
        if (letter == '\n') return i + 1;
        x += AdvanceOf(letters[i], font);
        // Blanks never overflow a line, they hang over its end. Skipping the first letter ensures
        // that a line takes at least one.
        if (i == 0 || IsBlank(letter)) continue;
        // lastBreak is the first letter of the next line. With letters 10 wide and a maxWidth of
        // 45, "ab cd" overflows at d and returns 3, so "ab " stays.
        if (CanBreakBetween(letters[i - 1].letter, letter)) lastBreak = i;
        if (x > maxWidth + slack) return lastBreak > 0 ? lastBreak : i;
    }
    return letters.size();
}

}  // namespace

TextLayout::TextLayout(const std::vector<StyledLetter>& letters, Font& font, float maxWidth, float lineSpacing) {
    float top = 0;
    for (Letters rest = letters; !rest.empty();) {
        const size_t count = CountFirstLine(rest, font, maxWidth);
        float x = 0, width = 0, largest = 0;
        for (const StyledLetter& styled : rest.first(count)) {
            const float advance = AdvanceOf(styled, font);
            if (!IsBlank(styled.letter)) {
                glyphs.push_back({styled, static_cast<int>(lines.size()), x, advance});
                width = x + advance;
            }
            x += advance;
            // Blanks count here, so an empty line gets its height from its line feed.
            largest = std::max(largest, styled.style.size);
        }
        const float height = largest * Font::lineHeight;
        lines.push_back({width, top, top + largest * Font::ascent, height});
        // The spacing is not part of the size: two lines of height 12 at spacing 1.5 end at 18 +
        // 12 = 30.
        size = {std::max(size.x, width), top + height};
        top += height * lineSpacing;
        rest = rest.subspan(count);
    }
}

}  // namespace ringside
