/*
 * Splits text into letters with their styles, taking simple size, color and bold tags out on the
 * way. ReadLetters offers what follows a `<` to Styles, which either changes the open styles or
 * refuses it, and a refused tag stays in the text as ordinary letters.
 */
#include "engine/ui/RichText.h"

#include <charconv>

#include "engine/core/Text.h"

namespace ringside {
namespace {

// Includes the closing bracket, so a lone `<` costs a short search rather than one through the
// whole text.
constexpr size_t maxTagLength = 24;

constexpr std::pair<std::string_view, std::string_view> colorNames[] = {
    {"black", "#000"}, {"white", "#fff"},     {"grey", "#808080"},   {"gray", "#808080"},
    {"red", "#f00"},   {"green", "#008000"},  {"lime", "#0f0"},      {"blue", "#00f"},
    {"cyan", "#0ff"},  {"orange", "#ffa500"}, {"purple", "#800080"}, {"yellow", "#ff0"},
};

std::optional<unsigned> ReadNumber(std::string_view digits, int base) {
    unsigned number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number, base);
    // The number has to fill all of `digits`, so "12px", an empty text and one too large for
    // unsigned give none.
    return error == std::errc() && end == digits.data() + digits.size() ? std::optional(number) : std::nullopt;
}

std::optional<Color> ReadColor(std::string_view text) {
    for (const auto& [name, digits] : colorNames) {
        if (text == name) text = digits;
    }
    if (!text.starts_with('#')) return std::nullopt;
    text.remove_prefix(1);

    // Three or four digits are one to a channel, six or eight are two; other lengths are refused.
    // "#f00" gives red 15 / 15 = 1, and without a fourth channel alpha stays 1.
    const size_t width = text.size() <= 4 ? 1 : 2;
    if (text.size() != 3 * width && text.size() != 4 * width) return std::nullopt;
    Vector4 channels(1);
    for (size_t i = 0; i * width < text.size(); ++i) {
        const auto channel = ReadNumber(text.substr(i * width, width), 16);
        if (!channel) return std::nullopt;
        channels[static_cast<int>(i)] = static_cast<float>(*channel) / (width == 1 ? 15 : 255);
    }
    return Color::FromVector(channels);
}

/// The open tags. Each kind nests by itself, so they need not close in order.
class Styles {
public:
    explicit Styles(const TextStyle& base) : _base(base) {}

    TextStyle Current() const {
        // The innermost open tag wins. Bold that comes from the base style cannot be ended by a
        // tag.
        return {_sizes.empty() ? _base.size : _sizes.back(), _base.bold || _boldDepth > 0,
                _colors.empty() ? _base.color : _colors.back()};
    }

    /// False when `tag`, without its brackets, is none.
    bool Apply(std::string_view tag) {
        if (tag == "/size") return Close(_sizes);
        if (tag == "/color") return Close(_colors);
        // A "/b" with nothing open falls through to the refusal below, as Close does for the other
        // kinds, so it shows as text.
        if (tag == "b" || (tag == "/b" && _boldDepth > 0)) {
            _boldDepth += tag == "b" ? 1 : -1;
        } else if (const auto size = tag.starts_with("size=") ? ReadNumber(tag.substr(5), 10) : std::nullopt) {
            // A size of 0 becomes 1.
            _sizes.push_back(static_cast<float>(std::clamp(*size, 1u, 1000u)));
        } else if (const auto color = tag.starts_with("color=") ? ReadColor(tag.substr(6)) : std::nullopt) {
            _colors.push_back(*color);
        } else {
            return false;
        }
        return true;
    }

private:
    static bool Close(auto& open) {
        if (open.empty()) return false;
        open.pop_back();
        return true;
    }

    TextStyle _base;
    std::vector<float> _sizes;
    std::vector<Color> _colors;
    int _boldDepth = 0;
};

}  // namespace

std::vector<StyledLetter> ReadLetters(std::string_view text, const TextStyle& style, bool readTags) {
    const std::u32string all = Text::ToUtf32(text);
    std::vector<StyledLetter> letters;
    Styles styles(style);
    int index = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        if (readTags && all[i] == '<') {
            const std::u32string_view rest = std::u32string_view(all).substr(i + 1, maxTagLength);
            const size_t length = rest.find('>');
            if (length != rest.npos && styles.Apply(Text::ToLower(Text::ToUtf8(rest.substr(0, length))))) {
                // Together with the loop's own step this passes the tag and both brackets.
                i += length + 1;
                index += static_cast<int>(length) + 2;
                continue;
            }
        }
        letters.push_back({all[i], index, styles.Current()});
        // `index` counts UTF-16 units of the original text, tags included, so a letter above
        // 0xFFFF takes two. In "a<b>cd" the letters a, c and d get 0, 4 and 5.
        index += all[i] > 0xFFFF ? 2 : 1;
    }
    return letters;
}

}  // namespace ringside
