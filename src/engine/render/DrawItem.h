#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace ringside {

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

/// One draw call. Whoever submits it keeps what it points at until the camera has drawn.
struct DrawItem {
    Mesh* mesh = nullptr;
    IndexRange range;
    /// Null draws magenta.
    const Material* material = nullptr;
    /// From the mesh to the world. Under `skin` it only sorts the item and tells whether it is mirrored.
    Matrix4 matrix;
    /// From the mesh to the world, through each bone.
    std::span<const Matrix4> skin;
    /// Takes the place of the material's "_MainTex".
    Texture* texture = nullptr;
    /// Multiplies the vertex colours.
    Color tint = Color::White();
    /// In the target's pixels.
    std::optional<Rect> clip;
    int sortingOrder = 0;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
};

/// How a camera sees the world.
struct View {
    Matrix4 worldToCamera;
    Matrix4 projection;
};

}  // namespace ringside
