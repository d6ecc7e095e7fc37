/*
 * Types one text over another through a getter and a setter. Prepare settles both texts, and Show
 * builds the whole text anew for each move from the eased progress. Texts are held as UTF-32, so
 * that one element is one code point, and TagLength keeps tags out of the letter counts when rich
 * text is on.
 */
#include "engine/tween/TextTween.h"

#include "engine/core/Random.h"
#include "engine/core/Text.h"

namespace ringside {
namespace {

std::u32string TextOf(const Value& value) {
    const auto* text = std::get_if<std::string>(&value);
    if (!text) throw Error("the value is not of the kind that the tween changes");
    return Text::ToUtf32(*text);
}

}  // namespace

TextTween::TextTween(Object& target, Delegate<std::string()> get, Delegate<void(std::string)> set, std::string end,
                     float duration, Options options)
    : Tween(target, duration),
      _get(std::move(get)),
      _set(std::move(set)),
      _end(Text::ToUtf32(end)),
      _scramble(Text::ToUtf32(options.scramble)),
      _richText(options.richText) {}

void TextTween::Reverse(bool relative) {
    if (!IsFree() || IsInitialized()) return;
    _isReversed = true;
    SetRelative(relative);
    // Initializing reads the present text and swaps the two ends; starting over then shows the new
    // start at once.
    Initialize();
    StartOver();
}

void TextTween::ChangeValues(const Value& start, const Value& end, float duration, bool fromPresent) {
    if (!IsFree()) return;
    // An empty Value leaves that end of the tween as it is.
    if (end != Value()) _end = TextOf(end);
    if (start != Value()) _start = TextOf(start);
    if (duration > 0) SetDuration(duration);
    if (!IsInitialized()) return;
    if (fromPresent) _start = Text::ToUtf32(_get());
    StartOver();
}

bool TextTween::Prepare() {
    if (!_start) _start = Text::ToUtf32(_get());
    if (IsRelative()) _end = *_start + _end;
    if (_isReversed) std::swap(*_start, _end);
    return true;
}

bool TextTween::Show(Moment, Moment to, Motion) {
    const float progress = Clamp01(Evaluate(GetEase(), to.fraction));
    const std::u32string old = Letters(*_start);
    const size_t total = Letters(_end).size();
    // A relative tween keeps the old letters and types just the added ones: with "cd" added to
    // "ab", half the progress gives 2 + 1 letters, "abc".
    const size_t kept = IsRelative() && !_isReversed ? std::min(old.size(), total) : 0;
    const auto share = [&](size_t count) {
        return static_cast<size_t>(RoundToInt(progress * static_cast<double>(count)));
    };
    const size_t typed = kept + share(total - kept);

    // Tags beyond the typed part stay, empty, so that each one that was opened is closed.
    std::u32string shown;
    size_t letters = 0;
    for (std::u32string_view rest = _end; !rest.empty();) {
        const size_t tag = TagLength(rest);
        if (tag > 0 || letters++ < typed) {
            shown += rest.substr(0, std::max<size_t>(tag, 1));
        } else if (!_scramble.empty()) {
            shown += _scramble[Service<Random>().Below(_scramble.size())];
        }
        rest.remove_prefix(std::max<size_t>(tag, 1));
    }
    // The old text gives way from its front in step with the progress, even when it is the longer
    // one. Halfway from "12345678" to "ab", one letter is typed and four old ones are gone, which
    // shows "a5678".
    if (_scramble.empty()) shown += old.substr(std::min(old.size(), std::max(typed, share(old.size()))));
    _set(Text::ToUtf8(progress == 0 && _scramble.empty() ? *_start : shown));
    return true;
}

size_t TextTween::TagLength(std::u32string_view text) const {
    if (!_richText || text[0] != '<') return 0;
    // A '<' that meets another '<' or the end of the text before any '>' is an ordinary letter.
    // The text must not be empty.
    const size_t end = text.find_first_of(U"<>", 1);
    return end != text.npos && text[end] == '>' ? end + 1 : 0;
}

std::u32string TextTween::Letters(std::u32string_view text) const {
    std::u32string letters;
    while (!text.empty()) {
        const size_t tag = TagLength(text);
        if (tag == 0) letters += text[0];
        text.remove_prefix(std::max<size_t>(tag, 1));
    }
    return letters;
}

}  // namespace ringside
