#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace ringside {

/// Draws a sprite in its object's xy plane, with the pivot at the origin. It needs no material.
class SpriteRenderer : public Renderer {
public:
    static void Describe(Class<SpriteRenderer>& c);

    void Submit(const View& view, std::vector<DrawItem>& items) override;

    Ref<Sprite> sprite;
    Color color = Color::White();
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

private:
    Ref<Mesh> _quad = New<Mesh>();
};

/// The opaque part of a sprite, as a region inside or outside which other renderers may choose to show.
class SpriteMask : public Component {
public:
    static void Describe(Class<SpriteMask>& c);

    bool Affects(int order) const {
        return !isCustomRangeActive || (order > backSortingOrder && order <= frontSortingOrder);
    }
    /// What covers the region; none without a sprite.
    std::optional<DrawItem> GetShape();

    Ref<Sprite> sprite;
    /// Limits the mask to the sorting orders above the back one, up to the front one.
    bool isCustomRangeActive = false;
    int frontSortingOrder = 0;
    int backSortingOrder = 0;

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<Mesh> _quad = New<Mesh>();
};

}  // namespace ringside
