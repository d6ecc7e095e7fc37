/*
 * Recolours the vertices of a finished mesh by their position along one axis. SetColor and
 * SetColorAndText only replace the gradient's keys through Spread and touch the text; the colours
 * reach the vertices when ModifyMesh runs on a mesh.
 */
#include "ui/XFontGradient.h"

namespace ringside {
namespace {

Color Blended(const Color& own, const Color& gradient, Blend mode) {
    switch (mode) {
        // The cap at 1 covers alpha as well. The default case, which serves Override, also
        // replaces the vertex's own alpha.
        case Blend::Add: return Color::FromVector(glm::min(own.ToVector() + gradient.ToVector(), 1.f));
        case Blend::Multiply: return own * gradient;
        default: return gradient;
    }
}

}  // namespace

void XFontGradient::Describe(Class<XFontGradient>& c) {
    // The four fields are each registered twice, under a saved name and a script name, and both
    // names reach the same member.
    c.Base<UiMeshEffect>()
        .Field("_gradientType", &XFontGradient::_gradientType, Access::SavedOnly)
        .Field("GradientType", &XFontGradient::_gradientType, Access::ScriptOnly)
        .Field("_blendMode", &XFontGradient::_blendMode, Access::SavedOnly)
        .Field("BlendMode", &XFontGradient::_blendMode, Access::ScriptOnly)
        .Field("_offset", &XFontGradient::_offset, Access::SavedOnly)
        .Field("Offset", &XFontGradient::_offset, Access::ScriptOnly)
        .Field("_effectGradient", &XFontGradient::_effectGradient, Access::SavedOnly)
        .Field("EffectGradient", &XFontGradient::_effectGradient, Access::ScriptOnly)
        .Method<&XFontGradient::SetColor>("SetColor")
        .Method<&XFontGradient::SetColorAndText>("SetColorAndText")
        .Method("Done", [](XFontGradient&) {})
        .Method<&XFontGradient::ModifyMesh>("ModifyMesh");
}

void XFontGradient::SetColor(const std::vector<Color>& colors, UiText& text) {
    Spread(colors);
    text.MarkDirty();
}

void XFontGradient::SetColorAndText(const std::vector<Color>& colors, UiText& text, std::string str) {
    Spread(colors);
    text.SetText(std::move(str));
}

void XFontGradient::ModifyMesh(Mesh& mesh) {
    if (!IsActiveAndEnabled() || mesh.positions.empty()) return;
    if (_gradientType != DirectionType::Horizontal && _gradientType != DirectionType::Vertical) return;

    // The enum's value is the index of the coordinate, 0 for x and 1 for y, so the order of
    // DirectionType matters.
    const auto place = [axis = static_cast<int>(_gradientType)](const Vector3& position) { return position[axis]; };
    const auto [first, last] = std::ranges::minmax(mesh.positions, {}, place);
    const float extent = place(last) - place(first);

    // Vertices that have no colour yet start white, so that Multiply gives them the plain
    // gradient.
    mesh.colors.resize(mesh.positions.size(), Color::White());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        // On a mesh from 10 to 30, a vertex at 15 with an offset of 0.1 is at 0.25 - 0.1 = 0.15. A
        // mesh without extent takes time 0 instead of dividing by zero.
        const float time = extent > 0 ? (place(mesh.positions[i]) - place(first)) / extent - _offset : 0;
        mesh.colors[i] = Blended(mesh.colors[i], _effectGradient.Evaluate(time), _blendMode);
    }
    mesh.MarkChanged();
}

void XFontGradient::Spread(const std::vector<Color>& colors) {
    auto& keys = _effectGradient.keys;
    keys.clear();
    // Three colours get the times 0, 0.5 and 1. The lower limit of 1 keeps a single colour at time
    // 0, and the cast comes before the subtraction so that an empty list cannot wrap around.
    const float steps = std::max(static_cast<float>(colors.size()) - 1, 1.f);
    for (const Color& color : colors)
        keys.push_back({static_cast<float>(keys.size()) / steps, {color.r, color.g, color.b, 1}});
}

}  // namespace ringside
