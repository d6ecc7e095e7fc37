#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/Font.h"

namespace ringside {

/// The one texture that holds the glyphs of all fonts and sizes, so that texts draw together. When it is full it starts
/// afresh, larger while it can, and what it handed out before is void.
class GlyphAtlas {
public:
    /// Larger text is drawn from glyphs of this size.
    static constexpr int maxPixelSize = 192;

    struct Glyph {
        /// In pixels from the pen on the baseline.
        Rect box;
        Rect uv;
    };

    GlyphAtlas() { StartAfresh(512); }

    Glyph Get(Font& font, char32_t letter, int pixelSize, bool bold);
    /// A spot that is fully covered, for lines among the glyphs.
    Rect GetSolidUv() const;

    const Ref<Texture2D>& GetTexture() const { return _texture; }
    /// Grows each time the atlas starts afresh.
    int GetGeneration() const { return _generation; }

private:
    void StartAfresh(int side);
    /// Where the bitmap's bottom left went; none when there is no room.
    std::optional<glm::ivec2> Place(const Font::Bitmap& bitmap);

    Ref<Texture2D> _texture = New<Texture2D>(1, 1, Texture2D::Format::Alpha);
    /// By font, letter, size and weight.
    std::map<std::tuple<int, char32_t, int, bool>, Glyph> _glyphs;
    /// Glyphs go side by side on shelves.
    glm::ivec2 _cursor;
    int _shelfHeight = 0;
    int _generation = 0;
};

}  // namespace ringside
