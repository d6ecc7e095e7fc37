/*
 * Draws glyphs on first use, packs them into one square texture and remembers where they went. Get
 * looks a glyph up, or has Font draw it and Place put it on a shelf; when Place finds no room,
 * StartAfresh empties the atlas and Get tries again.
 */
#include "engine/ui/GlyphAtlas.h"

namespace ringside {
namespace {

constexpr int maxSide = 4096;
/// Each glyph is drawn with an empty pixel around it, so that its edges are smooth at any offset.
constexpr int margin = 1;

}  // namespace

GlyphAtlas::Glyph GlyphAtlas::Get(Font& font, char32_t letter, int pixelSize, bool bold) {
    const std::tuple key(font.GetInstanceId(), letter, pixelSize, bold);
    if (const auto known = _glyphs.find(key); known != _glyphs.end()) return known->second;

    const Font::Bitmap bitmap = font.Draw(letter, pixelSize, bold);
    // The side doubles from 512 up to `maxSide`, then stays and the atlas is merely emptied. The
    // loop ends because a glyph fits an empty atlas of that size.
    std::optional<glm::ivec2> place;
    while (!(place = Place(bitmap))) StartAfresh(std::min(2 * _texture->GetWidth(), maxSide));

    const Vector2 size = bitmap.size + 2 * margin, offset = bitmap.offset - margin;
    // Computed after the loop, since the texture may have grown.
    const Vector2 uv = Vector2(*place - margin) / _texture->GetSize(), uvSize = size / _texture->GetSize();
    return _glyphs[key] = {{offset.x, offset.y, size.x, size.y}, {uv.x, uv.y, uvSize.x, uvSize.y}};
}

Rect GlyphAtlas::GetSolidUv() const {
    // The solid block covers pixels 1 to 4, so its middle is at 3.
    const float middle = (margin + 2) / _texture->GetSize().x;
    return {middle, middle, 0, 0};
}

void GlyphAtlas::StartAfresh(int side) {
    _texture->Resize(side, side);
    _glyphs.clear();
    _cursor = {};
    _shelfHeight = 0;
    ++_generation;
    // Has to be the first one placed, because GetSolidUv counts on its position.
    Place({{}, {4, 4}, std::vector<uint8_t>(16, 255)});
}

std::optional<glm::ivec2> GlyphAtlas::Place(const Font::Bitmap& bitmap) {
    const int side = _texture->GetWidth();
    const glm::ivec2 room = bitmap.size + 2 * margin;
    // Starts a new shelf above the tallest glyph of the full one.
    if (_cursor.x + room.x > side) _cursor = {0, _cursor.y + std::exchange(_shelfHeight, 0)};
    if (_cursor.x + room.x > side || _cursor.y + room.y > side) return std::nullopt;

    const glm::ivec2 place = _cursor + margin;
    const std::span<uint8_t> pixels = _texture->EditPixels();
    for (int row = 0; row < bitmap.size.y; ++row) {
        std::copy_n(bitmap.coverage.begin() + row * bitmap.size.x, bitmap.size.x,
                    &pixels[(place.y + row) * side + place.x]);
    }
    _cursor.x += room.x;
    _shelfHeight = std::max(_shelfHeight, room.y);
    return place;
}

}  // namespace ringside
