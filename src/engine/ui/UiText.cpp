/*
 * Turns a string into a laid-out text, its mesh and its underlines. Setters drop the cached
 * layout, GetLayout makes it again when it is next asked for, and BuildMesh draws its glyphs from
 * the shared atlas. IsOutdated notices changes from outside, a new canvas scale or atlas
 * generation. UiUnderline then appends its quads and finds a glyph's vertices by its place in the
 * layout.
 */
#include "engine/ui/UiText.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/GlyphAtlas.h"

namespace ringside {
namespace {

constexpr float unlimited = std::numeric_limits<float>::infinity();

}  // namespace

void UiText::Describe(Class<UiText>& c) {
    c.Base<UiGraphic>()
        .Property("text", &UiText::GetText, &UiText::SetText)
        .Property("font", &UiText::GetFont, &UiText::SetFont)
        .Property("fontSize", &UiText::GetFontSize, &UiText::SetFontSize)
        .Property("bold", &UiText::IsBold, &UiText::SetBold)
        .Property("richText", &UiText::IsRichText, &UiText::SetRichText)
        .Property("wrap", &UiText::IsWrapped, &UiText::SetWrapped)
        .Property("lineSpacing", &UiText::GetLineSpacing, &UiText::SetLineSpacing)
        .Property("alignment", &UiText::GetAlignment, &UiText::SetAlignment)
        .Property("preferredWidth", [](UiText& self) { return self.GetPreferredSize(0); })
        .Property("preferredHeight", [](UiText& self) { return self.GetPreferredSize(1); })
        .Holds(&UiText::_font);
}

const TextLayout& UiText::GetLayout() {
    const float width = _wrap ? GetUiRect().GetRect().width : unlimited;
    // An empty `_layoutWidth` differs from any width, so clearing it forces a new layout.
    // Unwrapped text has the width infinity, and a resized rectangle does not lay it out again.
    if (std::exchange(_layoutWidth, width) != width) _layout = MakeLayout(width);
    return _layout;
}

Rect UiText::GetCell(const TextLayout::Glyph& glyph) {
    const TextLayout::Line& line = GetLayout().lines.at(glyph.line);
    const Vector2 origin = GetOrigin(_layout, line);
    // Layout heights count downwards from the origin, while local y goes up. With origin 100, top
    // 30 and height 20, the cell starts at y = 50.
    return {origin.x + glyph.x, origin.y - line.top - line.height, glyph.advance, line.height};
}

std::optional<float> UiText::GetPreferredSize(int axis) {
    if (axis == 1) return GetLayout().size.y;
    // Measured in a layout of its own, so that the one in use stays as it is.
    if (!_naturalWidth) _naturalWidth = MakeLayout(unlimited).size.x;
    return _naturalWidth;
}

Ref<Texture> UiText::GetTexture() {
    return Service<GlyphAtlas>().GetTexture();
}

void UiText::BuildMesh(Mesh& mesh, const Rect&) {
    GlyphAtlas& atlas = Service<GlyphAtlas>();
    // Noted before any glyph is fetched. If fetching one changes the generation, the number
    // differs and IsOutdated asks for another build.
    _atlasGeneration = atlas.GetGeneration();

    const TextLayout& layout = GetLayout();
    for (const TextLayout::Glyph& glyph : layout.glyphs) {
        const TextLayout::Line& line = layout.lines[glyph.line];
        const Vector2 exact = GetOrigin(layout, line) + Vector2(glyph.x, -line.baseline);
        // Puts the pen on a whole pixel. At 2 pixels to the unit, 10.3 becomes 20.6, then 21, and
        // comes back as 10.5.
        const Vector2 pen = glm::round(exact * _pixelsPerUnit) / _pixelsPerUnit;

        const TextStyle& style = glyph.style;
        const int wanted = std::max(RoundToInt(style.size * _pixelsPerUnit), 1);
        const int pixelSize = std::min(wanted, GlyphAtlas::maxPixelSize);
        // Makes up for the size limit and turns pixels into units. Were the limit 100, a wanted
        // 150 at 2 pixels to the unit would give 1.5 / 2 = 0.75.
        const float scale = static_cast<float>(wanted) / static_cast<float>(pixelSize) / _pixelsPerUnit;
        const auto [box, uv] = atlas.Get(GetUsedFont(), glyph.letter, pixelSize, style.bold);
        // No glyph is skipped, not even a space, because UiUnderline looks for glyph i at vertex 4
        // * i. A colour from a tag replaces the text's own but keeps its alpha, so the whole text
        // fades together.
        AddQuad(mesh, {pen.x + box.x * scale, pen.y + box.y * scale, box.width * scale, box.height * scale}, uv,
                style.color ? *style.color * Color{1, 1, 1, GetColor().a} : GetColor());
    }
}

bool UiText::IsOutdated() {
    const Ref<Canvas> canvas = Canvas::Of(GetTransform());
    const float pixelsPerUnit = canvas ? canvas->GetScaleFactor() : 1;
    // The exchange comes first so that the scale is stored in any case; BuildMesh reads it from
    // there.
    return std::exchange(_pixelsPerUnit, pixelsPerUnit) != pixelsPerUnit ||
           _atlasGeneration != Service<GlyphAtlas>().GetGeneration();
}

void UiText::Relayout(bool needed) {
    // The alignment does not come through here, as it moves the origin and leaves the layout
    // alone.
    if (needed) _layoutWidth = _naturalWidth = std::nullopt;
}

TextLayout UiText::MakeLayout(float maxWidth) {
    const TextStyle style = {static_cast<float>(_fontSize), _bold, std::nullopt};
    return {ReadLetters(GetShownText(), style, _richText), GetUsedFont(), maxWidth, _lineSpacing};
}

Vector2 UiText::GetOrigin(const TextLayout& layout, const TextLayout::Line& line) const {
    const Rect& rect = GetUiRect().GetRect();
    // The enum's order matters: column is the remainder by 3, row the quotient. LowerCenter is 7,
    // which gives 1 and 2, and so shares of 0.5 and 1.
    const Vector2 share = Vector2(static_cast<int>(_alignment) % 3, static_cast<int>(_alignment) / 3) / 2.f;
    return {rect.x + (rect.width - line.width) * share.x, rect.Max().y - (rect.height - layout.size.y) * share.y};
}

void UiUnderline::Describe(Class<UiUnderline>& c) {
    c.Base<UiMeshEffect>().Property("ranges", &UiUnderline::GetRanges, &UiUnderline::SetRanges);
}

void UiUnderline::SetRanges(std::vector<Range> ranges) {
    _ranges = std::move(ranges);
    MarkDirty();
}

void UiUnderline::ModifyMesh(Mesh& mesh) {
    const Ref<UiText> text = GetSceneObject().GetComponent<UiText>();
    if (!text) return;
    const auto& glyphs = text->GetLayout().glyphs;
    // Fixed before the loop, since the quads added below lengthen the mesh. It also stays within
    // the colours if the mesh has fewer vertices than the layout calls for.
    const size_t count = std::min(glyphs.size(), mesh.colors.size() / 4);

    for (const Range& range : _ranges) {
        const auto covers = [&](size_t i) {
            return i < count && glyphs[i].index >= range.start && glyphs[i].index < range.end;
        };
        for (size_t i = 0; i < count; ++i) {
            if (!covers(i)) continue;
            // The line runs on under the spaces between two glyphs.
            const bool goesOn = covers(i + 1) && glyphs[i + 1].line == glyphs[i].line;
            const Rect cell = text->GetCell(glyphs[i]);
            // A size of 24 gives 1.5 units, and anything below 16 gives 1.
            const float thickness = std::max(glyphs[i].style.size / 16, 1.f);
            // Color makes a copy before AddQuad appends to the mesh, which may move its colours in
            // memory.
            UiGraphic::AddQuad(mesh, {cell.x, cell.y, goesOn ? glyphs[i + 1].x - glyphs[i].x : cell.width, thickness},
                               Service<GlyphAtlas>().GetSolidUv(), Color(mesh.colors[4 * i]));
        }
    }
}

}  // namespace ringside
