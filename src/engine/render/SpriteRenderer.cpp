/*
 * Draws sprites, and gives the shapes of sprite masks, as textured quads. `ItemFor` serves both:
 * it fits the component's own quad to the sprite and returns an item that points to it, or nothing
 * while the sprite or its texture is missing. The renderer adds material, tint and sorting to that
 * item, whereas a mask registers with the Graphics service and hands out the bare shape.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Graphics.h"
#include "engine/scene/Transform.h"

namespace ringside {
namespace {

/// Shapes `quad` after the sprite, unless it has that shape already.
std::optional<DrawItem> ItemFor(const Ref<Sprite>& sprite, Mesh& quad, const Transform& transform) {
    // `GetTexture` comes first because it may bind a late sprite, which changes the rect, pivot
    // and scale read below.
    if (!sprite || !sprite->GetTexture()) return std::nullopt;

    const Vector2 size = sprite->rect.Size() / sprite->pixelsPerUnit;
    const Rect uv = sprite->GetUvRect();
    // A rect of 200 by 100 pixels at 100 pixels per unit is 2 by 1 units. With the pivot at (0.5,
    // 0.5) its corners run from (-1, -0.5) to (1, 0.5).
    const auto positionOf = [&](Vector2 corner) { return Vector3((corner - sprite->pivot) * size, 0); };
    const auto uvOf = [&](Vector2 corner) { return uv.Min() + corner * uv.Size(); };
    const auto holds = [&](size_t i, Vector2 at) {
        return quad.positions[i] == positionOf(at) && quad.uv[i] == uvOf(at);
    };

    // Two opposite corners settle the whole rectangle, so comparing 0 and 2 is enough. Exact
    // comparison works because the same functions computed the stored values. The test for empty
    // has to come first, since `holds` indexes the vectors.
    if (quad.positions.empty() || !holds(0, {0, 0}) || !holds(2, {1, 1})) {
        quad.Clear();
        // Vertex 0 must stay the bottom left and vertex 2 the top right, or the check above would
        // rebuild the quad each time.
        for (const Vector2& corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
            quad.positions.push_back(positionOf(corner));
            quad.uv.push_back(uvOf(corner));
        }
        quad.AddQuadIndices();
    }
    return DrawItem{.mesh = &quad,
                    .range = quad.GetSubmesh(0),
                    .matrix = transform.GetWorldMatrix(),
                    .texture = sprite->GetTexture().Get()};
}

}  // namespace

void SpriteRenderer::Describe(Class<SpriteRenderer>& c) {
    c.Base<Renderer>()
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("maskInteraction", &SpriteRenderer::maskInteraction)
        .Holds(&SpriteRenderer::_quad);
}

void SpriteRenderer::Submit(const View&, std::vector<DrawItem>& items) {
    std::optional<DrawItem> item = ItemFor(sprite, *_quad, GetTransform());
    if (!item) return;
    // Adds a single item however many materials there are, so it does not go through `SubmitMesh`
    // and sets the sorting order itself.
    item->material = &GetMaterialOrUnlit();
    item->tint = color;
    item->sortingOrder = sortingOrder;
    item->maskInteraction = maskInteraction;
    items.push_back(*item);
}

void SpriteMask::Describe(Class<SpriteMask>& c) {
    c.Base<Component>()
        .Field("sprite", &SpriteMask::sprite)
        .Field("isCustomRangeActive", &SpriteMask::isCustomRangeActive)
        .Field("frontSortingOrder", &SpriteMask::frontSortingOrder)
        .Field("backSortingOrder", &SpriteMask::backSortingOrder)
        .Holds(&SpriteMask::_quad);
}

std::optional<DrawItem> SpriteMask::GetShape() {
    return ItemFor(sprite, *_quad, GetTransform());
}

void SpriteMask::OnEnable() {
    Service<Graphics>().masks.Add(this);
}

void SpriteMask::OnDisable() {
    Service<Graphics>().masks.Remove(this);
}

}  // namespace ringside
