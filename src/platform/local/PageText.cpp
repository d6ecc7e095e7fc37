/*
 * Reduces HTML to readable text in a single pass, without building a tree. At each position
 * `PageReader` tries markup, then an entity, and otherwise takes one byte as text. White space and
 * tags write nothing themselves: they set `_gap`, which `Write` puts before the next text, so gaps
 * neither pile up nor trail at the end.
 */
#include "platform/local/PageText.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Text.h"

namespace ringside {
namespace {

constexpr std::string_view spaces = " \t\r\n\f";
constexpr std::string_view hiddenTags[] = {"script", "style", "title"};
constexpr std::string_view lineTags[] = {"br", "li", "tr"};
constexpr std::string_view blockTags[] = {"p", "div", "h1", "h2", "h3", "h4", "h5", "h6", "ul", "ol", "table", "hr"};
constexpr std::pair<std::string_view, std::string_view> entities[] = {
    {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}, {"copy", "©"},
};
// The semicolon must be among the ten bytes after the ampersand, or the ampersand is ordinary
// text.
constexpr size_t longestEntity = 10;

/// Empty for a name that is not known.
std::string EntityText(std::string_view name) {
    for (const auto& [known, text] : entities) {
        if (name == known) return std::string(text);
    }
    if (!name.starts_with('#')) return "";
    // Both "#65" and "#x41" give 65, the letter A. When there are no digits or the number
    // overflows, `from_chars` leaves `code` at 0, which counts as unknown.
    const bool isHex = name.starts_with("#x");
    uint32_t code = 0;
    std::from_chars(name.data() + (isHex ? 2 : 1), name.data() + name.size(), code, isHex ? 16 : 10);
    return code == 0 ? "" : Text::ToUtf8(std::u32string(1, code));
}

class PageReader {
public:
    explicit PageReader(std::string_view html) : _html(html), _lower(Text::ToLower(html)) {}

    std::string Read() {
        while (_at < _html.size()) {
            // Each of the two returns true only after moving `_at`, and false without moving it,
            // so the next attempt starts at the same place.
            if (ReadMarkup() || ReadEntity()) continue;
            const std::string_view next = _html.substr(_at++, 1);
            if (spaces.find(next) == spaces.npos) {
                // Writing byte by byte keeps UTF-8 whole, since no gap can arise between the bytes
                // of one character.
                Write(next);
            } else if (_gap.empty()) {
                // A space never replaces a line break that is already due.
                _gap = " ";
            }
        }
        return std::move(_text);
    }

private:
    bool ReadMarkup() {
        const std::string_view rest = std::string_view(_lower).substr(_at);
        if (rest.starts_with("<!--")) return SkipPast("-->");
        if (rest.size() < 2 || rest[0] != '<') return false;
        // A `<` before anything else is text, as in "a < b". Testing a to z is enough because
        // `rest` is in lower case.
        if (!(rest[1] >= 'a' && rest[1] <= 'z') && rest[1] != '/' && rest[1] != '!') return false;

        const bool closes = rest[1] == '/';
        const std::string_view tag = rest.substr(closes ? 2 : 1);
        const std::string_view name = tag.substr(0, tag.find_first_of(" \t\r\n\f/>"));
        // Opening and closing tags both count, yet `</p><p>` still gives one empty line, because
        // the gap is set and not added to. A line tag beside a block doesn't shorten it.
        if (std::ranges::count(blockTags, name) > 0) _gap = "\n\n";
        if (std::ranges::count(lineTags, name) > 0 && _gap != "\n\n") _gap = "\n";
        // Jumps to the matching closing tag first, so that a `>` inside a script doesn't pass for
        // the end of the tag.
        if (std::ranges::count(hiddenTags, name) > 0 && !closes) SkipPast("</" + std::string(name));
        return SkipPast(">");
    }

    bool ReadEntity() {
        if (_html[_at] != '&') return false;
        const size_t length = _html.substr(_at + 1, longestEntity).find(';');
        const std::string text = length == _html.npos ? "" : EntityText(_lower.substr(_at + 1, length));
        if (text.empty()) return false;
        // Counts as text even when it is a space, so a run of `&nbsp;` is not run together as
        // plain white space is.
        Write(text);
        return SkipPast(";");
    }

    /// To the end of the page when there is no such mark.
    bool SkipPast(std::string_view mark) {
        const size_t found = _lower.find(mark, _at);
        _at = found == _lower.npos ? _lower.size() : found + mark.size();
        return true;
    }

    void Write(std::string_view text) {
        if (!_text.empty()) _text += _gap;
        _text += text;
        _gap = "";
    }

    // Only a view: the page has to outlive the reader. Positions found in `_lower` are used in
    // `_html` as well, so lowering the case must not change the length in bytes.
    std::string_view _html;
    std::string _lower;
    size_t _at = 0;
    std::string _text;
    /// The white space that is due if more text follows.
    std::string_view _gap;
};

}  // namespace

std::string PageText(std::string_view html) {
    return PageReader(html).Read();
}

}  // namespace ringside
