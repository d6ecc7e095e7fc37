/*
 * Builds the meshes of sprite images: whole, with borders that keep their shape, or partly filled.
 * BuildMesh picks the path: a radial fill becomes a fan of triangles, and everything else goes
 * through AddSlices as a grid of up to nine quads clipped to the part shown. GetMesh of UiGraphic
 * clears the mesh beforehand, which AddFan needs because its indices count from zero.
 */
#include "engine/ui/UiImage.h"

namespace ringside {
namespace {

/// A stretch along one axis, and the texture coordinates at its ends.
struct Slice {
    float from = 0, to = 0;
    float uvFrom = 0, uvTo = 0;

    // Cuts the slice to low and high and moves the texture coordinates along: 0 to 100 with uv 0
    // to 1, cut at 25, ends at uv 0.25. A slice wholly outside comes back with from not below to,
    // which AddSlices skips.
    Slice Within(float low, float high) const {
        const auto uvAt = [&](float place) { return std::lerp(uvFrom, uvTo, Clamp01((place - from) / (to - from))); };
        return {std::max(from, low), std::min(to, high), uvAt(low), uvAt(high)};
    }
};

// A rectangle 200 wide at an amount of 0.25 leaves a strip of 50 at the side the method names.
// Radial does not come here, as BuildMesh handles it first.
Rect FilledPart(const Rect& rect, UiImage::FillMethod method, float amount) {
    const Vector2 size = rect.Size() * amount;
    switch (method) {
        case UiImage::FillMethod::FromRight: return {rect.Max().x - size.x, rect.y, size.x, rect.height};
        case UiImage::FillMethod::FromBottom: return {rect.x, rect.y, rect.width, size.y};
        case UiImage::FillMethod::FromTop: return {rect.x, rect.Max().y - size.y, rect.width, size.y};
        default: return {rect.x, rect.y, size.x, rect.height};
    }
}

}  // namespace

void UiImage::Describe(Class<UiImage>& c) {
    c.Base<UiGraphic>()
        .Property("sprite", &UiImage::GetSprite, &UiImage::SetSprite)
        .Property("type", &UiImage::GetType, &UiImage::SetType)
        .Property("fillMethod", &UiImage::GetFillMethod, &UiImage::SetFillMethod)
        .Property("fillAmount", &UiImage::GetFillAmount, &UiImage::SetFillAmount)
        .Holds(&UiImage::_sprite);
}

void UiImage::BuildMesh(Mesh& mesh, const Rect& rect) {
    // A sprite whose texture is not there yet leaves the mesh empty; IsOutdated has it rebuilt
    // once the texture appears. Without a sprite the image is a plain coloured rectangle.
    if (_sprite && !GetTexture()) return;
    if (_type != Type::Filled) return AddSlices(mesh, rect, rect);
    if (_fillMethod == FillMethod::Radial) return AddFan(mesh, rect);
    AddSlices(mesh, rect, FilledPart(rect, _fillMethod, _fillAmount));
}

bool UiImage::IsOutdated() {
    const bool hasTexture = static_cast<bool>(GetTexture());
    // Reports a change once, since asking also stores the new state.
    return std::exchange(_hadTexture, hasTexture) != hasTexture;
}

void UiImage::AddSlices(Mesh& mesh, const Rect& rect, const Rect& shown) const {
    const Rect uv = _sprite ? _sprite->GetUvRect() : Rect{0, 0, 1, 1};
    // Without borders the outer slices have no length, so only the middle quad of the nine
    // remains.
    const Vector4 border = _sprite && _type != Type::Simple ? _sprite->border : Vector4();
    const Vector2 low(border.x, border.y), high(border.z, border.w);
    const Vector2 uvPerPixel = _sprite ? uv.Size() / glm::max(_sprite->rect.Size(), 1.f) : Vector2();

    // Borders that do not fit shrink alike on both axes, so that round corners stay round.
    const Vector2 room = rect.Size() / glm::max(low + high, 1e-3f);
    // Borders of 20 and 20 in a width of 30 give 0.75, so each takes 15 and the middle column is
    // empty. The cap at 1 keeps borders from growing in a large rectangle.
    const float scale = Clamp01(std::min(room.x, room.y));

    const Vector2 places[] = {rect.Min(), rect.Min() + low * scale, rect.Max() - high * scale, rect.Max()};
    // These are not scaled, so a shrunken border still shows its whole part of the texture.
    const Vector2 uvs[] = {uv.Min(), uv.Min() + low * uvPerPixel, uv.Max() - high * uvPerPixel, uv.Max()};
    const auto slice = [&](int axis, int i) {
        const Slice whole = {places[i][axis], places[i + 1][axis], uvs[i][axis], uvs[i + 1][axis]};
        // The slices are laid out for the full rectangle and cut afterwards, so a partial fill
        // uncovers the image instead of squeezing it.
        return whole.Within(shown.Min()[axis], shown.Max()[axis]);
    };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Slice x = slice(0, column), y = slice(1, row);
            if (!(x.from < x.to && y.from < y.to)) continue;
            AddQuad(mesh, {x.from, y.from, x.to - x.from, y.to - y.from},
                    {x.uvFrom, y.uvFrom, x.uvTo - x.uvFrom, y.uvTo - y.uvFrom}, GetColor());
        }
    }
}

void UiImage::AddFan(Mesh& mesh, const Rect& rect) const {
    const Rect uv = _sprite ? _sprite->GetUvRect() : Rect{0, 0, 1, 1};
    const auto addVertex = [&](Vector2 fromCentre) {
        const Vector2 fraction = fromCentre / 2.f + 0.5f;
        mesh.positions.emplace_back(rect.Min() + fraction * rect.Size(), 0);
        mesh.uv.push_back(uv.Min() + fraction * uv.Size());
        mesh.colors.push_back(GetColor());
    };
    addVertex({0, 0});
    // The fan starts at the middle of the top side and runs clockwise.
    addVertex({0, 1});

    // Each eighth of a turn ends in a corner or in the middle of a side.
    for (uint32_t eighth = 1; static_cast<float>(eighth - 1) < 8 * _fillAmount; ++eighth) {
        const float angle = glm::two_pi<float>() * std::min(static_cast<float>(eighth) / 8, _fillAmount);
        const Vector2 direction(std::sin(angle), std::cos(angle));
        // Dividing by the larger part pushes the point from the circle out to the rectangle's
        // edge: 45 degrees becomes the corner (1, 1).
        addVertex(direction / std::max(std::abs(direction.x), std::abs(direction.y)));
        mesh.indices.insert(mesh.indices.end(), {0, eighth, eighth + 1});
    }
}

void UiRawImage::Describe(Class<UiRawImage>& c) {
    c.Base<UiGraphic>()
        .Field("texture", &UiRawImage::_texture)
        .Property("uvRect", &UiRawImage::GetUvRect, &UiRawImage::SetUvRect);
}

}  // namespace ringside
