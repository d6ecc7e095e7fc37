#pragma once

#include "engine/ui/TextLayout.h"
#include "engine/ui/UiGraphic.h"

namespace ringside {

// clang-format off
enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
// clang-format on

/// A text in its rectangle, which it may overflow. See `ReadLetters` for its tags and `TextLayout` for its lines.
///
/// Its mesh starts with four vertices for each glyph of the layout, in their order.
class UiText : public UiGraphic {
public:
    UiText() { raycastTarget = false; }

    static void Describe(Class<UiText>& c);

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { Relayout(Change(_text, std::move(text))); }
    /// Empty for the system's.
    const Ref<Font>& GetFont() const { return _font; }
    void SetFont(const Ref<Font>& font) { Relayout(Change(_font, font)); }
    int GetFontSize() const { return _fontSize; }
    void SetFontSize(int size) { Relayout(Change(_fontSize, std::clamp(size, 1, 1000))); }
    bool IsBold() const { return _bold; }
    void SetBold(bool bold) { Relayout(Change(_bold, bold)); }
    bool IsRichText() const { return _richText; }
    void SetRichText(bool readTags) { Relayout(Change(_richText, readTags)); }
    bool IsWrapped() const { return _wrap; }
    void SetWrapped(bool wrap) { Relayout(Change(_wrap, wrap)); }
    float GetLineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float factor) { Relayout(Change(_lineSpacing, 10 * Clamp01(factor / 10))); }
    TextAlignment GetAlignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { Change(_alignment, alignment); }

    /// For the rectangle's present width.
    const TextLayout& GetLayout();
    /// The glyph's share of its line, in local space.
    Rect GetCell(const TextLayout::Glyph& glyph);

    /// The width is that of the longest line when nothing wraps; the height is for the present width.
    std::optional<float> GetPreferredSize(int axis) override;
    Ref<Texture> GetTexture() override;

protected:
    /// What is laid out.
    virtual std::string GetShownText() { return _text; }
    void BuildMesh(Mesh& mesh, const Rect& rect) override;

private:
    bool IsOutdated() override;

    void Relayout(bool needed);
    Font& GetUsedFont() const { return _font ? *_font : Font::System(); }
    TextLayout MakeLayout(float maxWidth);
    /// Where the layout's origin lies for the glyphs of `line`.
    Vector2 GetOrigin(const TextLayout& layout, const TextLayout::Line& line) const;

    std::string _text;
    Ref<Font> _font;
    int _fontSize = 24;
    float _lineSpacing = 1;
    TextAlignment _alignment = TextAlignment::UpperLeft;
    bool _bold = false;
    bool _richText = true;
    bool _wrap = true;

    TextLayout _layout;
    /// The width that `_layout` is for; none when it is out of date.
    std::optional<float> _layoutWidth;
    std::optional<float> _naturalWidth;
    /// What the mesh was built for.
    float _pixelsPerUnit = 1;
    int _atlasGeneration = 0;
};

/// Draws a line below ranges of the text on its object, in the colour of each glyph.
class UiUnderline : public UiMeshEffect {
public:
    /// In UTF-16 units of the text as it is laid out, from `start` up to but without `end`.
    struct Range {
        static void Describe(Class<Range>& c) { c.Field("start", &Range::start).Field("end", &Range::end); }

        int start = 0;
        int end = 0;
    };

    static void Describe(Class<UiUnderline>& c);

    const std::vector<Range>& GetRanges() const { return _ranges; }
    void SetRanges(std::vector<Range> ranges);

    void ModifyMesh(Mesh& mesh) override;

private:
    std::vector<Range> _ranges;
};

}  // namespace ringside
