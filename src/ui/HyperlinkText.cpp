/*
 * Strips the link tags from a text, colours the labels and reports clicks on them. ReadMarkup
 * turns the raw text into the shown text and the range of each link in it, and FindLinks maps
 * those ranges to vertices and boxes. BuildMesh uses the vertices for the colour, OnPointerEvent
 * the boxes for the hit. Neither keeps the result: both parse the current text again, so the links
 * cannot lag behind it.
 */
#include "ui/HyperlinkText.h"

#include "engine/core/Text.h"

namespace ringside {
namespace {

struct Markup {
    struct Link {
        std::string name;
        /// The label, in UTF-16 units of the output.
        int start, end;
    };

    std::string output;
    std::vector<Link> links;
};

// With one letter before a link labelled "bc", the link runs from 1 to 3: `start` is the output's
// length before the label, `end` the length after it.
Markup ReadMarkup(std::string_view text) {
    constexpr std::string_view opening = "<href=", closing = "</href>";
    Markup markup;
    int length = 0;
    const auto append = [&](std::string_view piece) {
        markup.output += piece;
        return length += static_cast<int>(Text::ToUtf16(piece).size());
    };

    for (size_t open = text.find(opening); open != text.npos; open = text.find(opening, open)) {
        const size_t name = open + opening.size();
        const size_t nameEnd = text.find_first_of("> \t\n\v\f\r", name);
        const size_t close = text.find(closing, nameEnd);
        // An opening without a closing tag ends the search, and the rest is shown as it stands. A
        // name without an end also gives npos here, which keeps `text[nameEnd]` below in range.
        if (close == text.npos) break;
        // An empty name, or one cut off by white space, makes no link. Its tag stays in `text` and
        // is shown with the next piece.
        if (nameEnd == name || text[nameEnd] != '>') {
            open = nameEnd;
            continue;
        }
        const int start = append(text.substr(0, open));
        const int end = append(text.substr(nameEnd + 1, close - nameEnd - 1));
        markup.links.push_back({std::string(text.substr(name, nameEnd - name)), start, end});
        // Positions in `text` start again at 0 after this, while `length` goes on counting over
        // the whole output.
        text.remove_prefix(close + closing.size());
        open = 0;
    }
    append(text);
    return markup;
}

}  // namespace

void HyperlinkText::Describe(Class<HyperlinkText>& c) {
    c.Base<UiText>()
        .Field("onHyperlinkClick", &HyperlinkText::onHyperlinkClick, Access::ScriptOnly)
        .Property("innerTextColor", &HyperlinkText::GetInnerTextColor, &HyperlinkText::SetInnerTextColor);
}

std::string HyperlinkText::GetShownText() {
    return ReadMarkup(GetText()).output;
}

std::vector<HyperlinkText::HyperlinkInfo> HyperlinkText::FindLinks() {
    const auto& glyphs = GetLayout().glyphs;
    // The search needs glyphs in ascending order of index. A position without a glyph of its own
    // falls to the next glyph.
    const auto glyphAt = [&](int index) {
        return static_cast<int>(std::ranges::lower_bound(glyphs, index, {}, &TextLayout::Glyph::index) -
                                glyphs.begin());
    };

    std::vector<HyperlinkInfo> infos;
    for (Markup::Link& link : ReadMarkup(GetText()).links) {
        const int first = glyphAt(link.start), last = glyphAt(link.end);
        HyperlinkInfo& info = infos.emplace_back(4 * first, 4 * last, std::move(link.name));
        for (int i = first; i < last; ++i) {
            const Rect cell = GetCell(glyphs[i]);
            // A link of glyphs 3 to 6 that wraps before glyph 5 gets two boxes, which start at
            // vertices 12 and 20.
            if (i == first || glyphs[i].line != glyphs[i - 1].line) {
                info.boxes.push_back(cell);
                info.linefeedIndexList.push_back(4 * i);
            }
            info.boxes.back().width = cell.Max().x - info.boxes.back().x;
        }
    }
    return infos;
}

void HyperlinkText::BuildMesh(Mesh& mesh, const Rect& rect) {
    UiText::BuildMesh(mesh, rect);
    for (const HyperlinkInfo& link : FindLinks()) {
        // This must follow the base call, which would otherwise overwrite the colour. The text's
        // alpha is multiplied in so that links fade with it.
        std::fill(mesh.colors.begin() + link.startIndex, mesh.colors.begin() + link.endIndex,
                  _innerTextColor * Color{1, 1, 1, GetColor().a});
    }
}

bool HyperlinkText::Takes(UiEventType type) const {
    // Taking the press as well keeps a button around the text from claiming it.
    return type == UiEventType::PointerDown || type == UiEventType::PointerClick;
}

void HyperlinkText::OnPointerEvent(UiEventType type, UiPointerEvent& event) {
    // A press is taken but does nothing more; only a click gets a point to test.
    const auto point = type == UiEventType::PointerClick ? GetUiRect().ScreenToLocal(event.position) : std::nullopt;
    if (!point) return;
    for (const HyperlinkInfo& link : FindLinks()) {
        if (std::ranges::none_of(link.boxes, [&](const Rect& box) { return box.Contains(*point); })) continue;
        onHyperlinkClick(link.name);
        Log::Info("超链接信息：{}", link.name);
        return;
    }
}

}  // namespace ringside
