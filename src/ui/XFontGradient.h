#pragma once

#include "engine/animation/Gradient.h"
#include "engine/ui/UiText.h"

namespace ringside {

enum class DirectionType { Horizontal, Vertical };
enum class Blend { Override, Add, Multiply };

/// Colours a graphic's vertices by a gradient from one side of its mesh to the other. A change of the fields shows when
/// the mesh is next built.
class XFontGradient : public UiMeshEffect {
public:
    static void Describe(Class<XFontGradient>& c);

    /// Spreads the colours evenly, without their alpha, and has `text` built anew.
    void SetColor(const std::vector<Color>& colors, UiText& text);
    /// The same, but `text` is built anew only when `str` is new to it.
    void SetColorAndText(const std::vector<Color>& colors, UiText& text, std::string str);

    void ModifyMesh(Mesh& mesh) override;

private:
    void Spread(const std::vector<Color>& colors);

    DirectionType _gradientType = DirectionType::Horizontal;
    Blend _blendMode = Blend::Multiply;
    /// Moves the gradient by this share of the mesh.
    float _offset = 0;
    Gradient _effectGradient;
};

}  // namespace ringside
