#pragma once

#include "engine/render/Camera.h"

namespace ringside {

/// One draw call of a canvas.
struct UiBatch {
    IndexRange range;
    /// Empty for the default UI material, which multiplies the texture by the vertex colours.
    Ref<Material> material;
    /// The material's "_MainTex"; empty for white.
    Ref<Texture> texture;
    /// In screen pixels.
    std::optional<Rect> clip;
};

/// What a canvas shows. The canvas keeps one, changes it when it has to, and hands it to `Graphics::DrawUi` each frame.
class UiDrawing : public Object {
public:
    static void Describe(Class<UiDrawing>&) {}

    /// Its positions, uv, colours and indices are used. Both sides of a triangle show.
    Ref<Mesh> mesh = New<Mesh>();
    /// From the mesh to screen pixels; z is ignored.
    Matrix4 toScreen;
    /// Drawn in this order.
    std::vector<UiBatch> batches;

    /// An enabled camera draws it among its blended renderers, after those of the same sorting order and before those
    /// of a higher one; that is how particles show above the UI. Otherwise it lies on top of what all cameras drew.
    Ref<Camera> camera;
    int sortingOrder = 0;
};

}  // namespace ringside
