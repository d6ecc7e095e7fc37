/*
 * Fits root canvases to the screen, gathers their graphics into one mesh per canvas, and finds the
 * graphics under a screen point. Drawing and raycasting share one walk over the tree, which
 * carries placement, alpha, clip and raycast blocking from parent to child. A frame runs in a
 * fixed order: fit, lay out, collect items, then show them. The glyph atlas ties the canvases
 * together, so collecting may be repeated for them all before one is shown.
 */
#include "engine/ui/Canvas.h"

#include "engine/device/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiText.h"

namespace ringside {
namespace {

Rect Between(Vector2 min, Vector2 max) {
    // Rectangles that do not overlap would give a negative size here; they become empty instead.
    return {min.x, min.y, std::max(max.x - min.x, 0.f), std::max(max.y - min.y, 0.f)};
}

Rect Intersection(const Rect& a, const Rect& b) {
    return Between(glm::max(a.Min(), b.Min()), glm::min(a.Max(), b.Max()));
}

}  // namespace

UiPlacement UiPlacement::OfChild(const Transform& child) const {
    return {matrix * ComposeMatrix(child.GetLocalPosition(), child.GetLocalRotation(), child.GetLocalScale())};
}

std::optional<Vector2> UiPlacement::ToLocal(Vector2 screen) const {
    // Only the two screen axes count. A placement flattened to no width or height has no inverse,
    // which shows as an infinite or undefined result and gives none.
    const Vector2 local = glm::inverse(glm::mat2(matrix)) * (screen - Vector2(matrix[3]));
    return std::isfinite(local.x) && std::isfinite(local.y) ? std::optional(local) : std::nullopt;
}

Rect UiPlacement::ToScreen(const Rect& local) const {
    const Vector2 centre = ToScreen(local.Min() + local.Size() / 2.f);
    // The box around the turned rectangle: each axis adds its own share to half the width and
    // height. Turned by 90 degrees, 100 by 20 becomes 20 by 100.
    const Vector2 reach =
        (glm::abs(Vector2(matrix[0])) * local.width + glm::abs(Vector2(matrix[1])) * local.height) / 2.f;
    return Between(centre - reach, centre + reach);
}

void Canvas::Describe(Class<Canvas>& c) {
    c.Base<UiComponent>()
        .Field("referenceSize", &Canvas::referenceSize)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .PlainProperty("scaleFactor", &Canvas::GetScaleFactor)
        .Holds(&Canvas::_drawing, &Canvas::_shown);
}

Ref<Canvas> Canvas::Of(Transform& transform) {
    Ref<Canvas> outermost;
    for (Ref<Transform> step = transform; step; step = step->GetParent()) {
        const Ref<Canvas> canvas = step->GetSceneObject().GetComponent<Canvas>();
        // Keeps overwriting on the way up, so the last enabled canvas found wins. Disabled ones
        // are passed over.
        if (canvas && canvas->IsEnabled()) outermost = canvas;
    }
    return outermost;
}

std::optional<UiPlacement> Canvas::FindPlacement(Transform& transform) {
    const Ref<Canvas> canvas = Of(transform);
    if (!canvas) return std::nullopt;
    UiPlacement below;
    // Stops below the canvas itself, whose own transform may lie in the world in front of a
    // camera. `GetPlacement` stands in for it, in screen pixels.
    for (Ref<Transform> step = transform; step != &canvas->GetTransform(); step = step->GetParent()) {
        below.matrix = UiPlacement().OfChild(*step).matrix * below.matrix;
    }
    return UiPlacement{canvas->GetPlacement().matrix * below.matrix};
}

float Canvas::GetScaleFactor() const {
    const Vector2 ratio = Screen::Size() / referenceSize;
    // The smaller ratio lets the whole reference area fit. For 800 by 600 on a screen of 1600 by
    // 900 the ratios are 2 and 1.5, so the factor is 1.5. A result out of range, as from a screen
    // of size 0, becomes 1, which also keeps the divisions by it valid.
    const float factor = std::min(ratio.x, ratio.y);
    return factor > 1e-3f && factor < 1e3f ? factor : 1;
}

void Canvas::OnEnable() {
    // Throws before a canvas without a rectangle is listed.
    GetUiRect();
    Service<Canvases>()._enabled.Add(this);
    if (IsRoot()) FitToScreen();
}

void Canvas::OnDisable() {
    Service<Canvases>()._enabled.Remove(this);
}

UiPlacement Canvas::GetPlacement() const {
    // The canvas origin is the middle of the screen, matching the centred pivot that `FitToScreen`
    // sets. With a factor of 1.5 on 1600 by 900, the point (100, 0) lands on pixel (950, 450).
    return {ComposeMatrix({Screen::Size() / 2.f, 0}, {}, Vector3(GetScaleFactor()))};
}

void Canvas::FitToScreen() {
    const Ref<UiRect> rect = GetUiRect();
    Vector3 centre(Screen::Size() / 2.f, 0);
    float scale = GetScaleFactor();
    Quaternion rotation;
    if (worldCamera) {
        const Vector3 screen(Screen::Size() / 2.f, planeDistance);
        centre = worldCamera->ScreenToWorldPoint(screen);
        // Measures how much of the world 100 pixels cover at that distance. If they cover 2 units,
        // a pixel is 0.02, and a factor of 1.5 gives a scale of 0.03.
        scale *= glm::distance(centre, worldCamera->ScreenToWorldPoint(screen + Vector3(0, 100, 0))) / 100;
        rotation = worldCamera->GetTransform().GetRotation();
    }
    rect->SetPosition(centre);
    rect->SetRotation(rotation);
    rect->SetLocalScale(Vector3(scale));
    rect->SetPivot({0.5f, 0.5f});
    // In canvas units, so that the scale brings it back to the full screen: 900 pixels at a factor
    // of 1.5 are 600 units.
    rect->SetSizeDelta(Screen::Size() / GetScaleFactor());
}

template <class Visitor>
void Canvas::VisitGraphics(Transform& transform, Context context, const Visitor& visit) {
    // The context is a copy, so what a group or clip changes here reaches this object and its
    // descendants but not its siblings. Groups and clips are read in a pass of their own, before
    // any graphic is visited, so their place among the components does not matter.
    const UiRect* rect = UiRect::From(transform);
    const auto& components = transform.GetSceneObject().GetComponents();
    for (const Ref<Component>& component : components) {
        if (const auto* group = RunningAs<UiGroup>(component)) {
            context.alpha *= group->GetAlpha();
            context.blocksRaycasts &= group->blocksRaycasts;
        } else if (rect && RunningAs<UiClip>(component)) {
            const Rect box = context.placement.ToScreen(rect->GetRect());
            // Without an inherited clip the box is intersected with itself. Nested clips can only
            // shrink the area.
            context.clip = Intersection(box, context.clip.value_or(box));
        }
    }
    // Something invisible that still blocks raycasts must be walked, because `RaycastAll` does not
    // look at alpha.
    if (context.alpha == 0 && !context.blocksRaycasts) return;

    for (const Ref<Component>& component : components) {
        if (auto* graphic = rect ? RunningAs<UiGraphic>(component) : nullptr) visit(*graphic, rect->GetRect(), context);
    }
    // Each child starts from this placement; `context.placement` is overwritten in the loop.
    const UiPlacement own = context.placement;
    for (const Ref<Transform>& child : transform.GetChildren()) {
        if (!child->GetSceneObject().IsActiveSelf()) continue;
        context.placement = own.OfChild(*child);
        VisitGraphics(*child, context, visit);
    }
}

void Canvas::CollectItems(std::vector<Item>& items) {
    items.clear();
    VisitGraphics(GetTransform(), {GetPlacement()}, [&](UiGraphic& graphic, const Rect&, const Context& context) {
        // The mesh version starts at 0 and stays so if the mesh cannot be had, which makes `Show`
        // leave the item out.
        if (context.alpha > 0) items.push_back({graphic, 0, context, graphic.tint, nullptr, graphic.material});
    });

    // Asking for a texture may call the atlas-request hook, and so must wait until the walk over the tree is over.
    for (Item& item : items) {
        if (item.graphic) item.texture = item.graphic->GetTexture();
        // Tested again, since the hook may have destroyed the graphic.
        if (item.graphic) Guarded([&] { item.meshVersion = item.graphic->GetMesh().GetVersion(); });
    }
}

void Canvas::Show(std::vector<Item>& items) {
    // The mesh is rebuilt only when the items differ from those shown last. The swap hands the old
    // list back to the caller, whose storage then serves the next frame.
    if (items != _shown) {
        _shown.swap(items);
        _drawing->mesh->Clear();
        _drawing->batches.clear();
        for (const Item& item : _shown) {
            if (item.graphic && item.meshVersion != 0) Append(item);
        }
        _drawing->mesh->MarkChanged();
    }
    items.clear();
    _drawing->camera = worldCamera;
    _drawing->sortingOrder = sortingOrder;
    // An unchanged canvas is still submitted on each call, with its camera and order brought up to
    // date above.
    if (!_drawing->batches.empty()) Graphics::DrawUi(_drawing);
}

void Canvas::Append(const Item& item) {
    const Mesh& part = item.graphic->GetMesh();
    if (part.indices.empty()) return;

    UiPlacement placement = item.context.placement;
    if (item.graphic->GetClass().IsA(ClassOf<UiText>())) {
        // Glyphs are whole pixels from the text's origin, and blur unless that is on a whole pixel too.
        placement.matrix[3] = glm::round(placement.matrix[3]);
    }
    const Color tint = item.tint * Color{1, 1, 1, item.context.alpha};
    // The default material blends by alpha, so what has none anywhere, such as a curtain that is up, would leave every
    // pixel as it was.
    const auto isClear = [&](const Color& color) { return color.a * tint.a <= 0; };
    if (!item.material && part.colors.size() == part.positions.size() && std::ranges::all_of(part.colors, isClear))
        return;

    Mesh& mesh = *_drawing->mesh;
    auto& batches = _drawing->batches;
    // Only the last batch can be joined, as reaching further back would change what covers what.
    // Textures A, A, B, A give three batches.
    if (batches.empty() || batches.back().texture != item.texture || batches.back().material != item.material ||
        batches.back().clip != item.context.clip) {
        batches.push_back(
            {{static_cast<uint32_t>(mesh.indices.size())}, item.material, item.texture, item.context.clip});
    }
    batches.back().range.count += part.indices.size();

    // Taken before the positions are added, because the part's indices count from its own first
    // vertex. After one part of four vertices, index 2 becomes 6.
    const auto first = static_cast<uint32_t>(mesh.positions.size());
    for (const uint32_t index : part.indices) mesh.indices.push_back(first + index);
    for (const Vector3& position : part.positions) mesh.positions.emplace_back(placement.ToScreen(position), 0);
    for (const Color& color : part.colors) mesh.colors.push_back(color * tint);
    mesh.uv.insert(mesh.uv.end(), part.uv.begin(), part.uv.end());
}

std::vector<Ref<SceneObject>> Canvases::RaycastAll(Vector2 screen) {
    std::vector<Ref<SceneObject>> hits;
    const auto test = [&](UiGraphic& graphic, const Rect& rect, const Canvas::Context& context) {
        if (!graphic.raycastTarget || !context.blocksRaycasts) return;
        // The clip is in screen pixels, while the graphic's rectangle is tested in its own space,
        // so turned graphics are hit exactly.
        if (context.clip && !context.clip->Contains(screen)) return;
        const auto local = context.placement.ToLocal(screen);
        if (local && rect.Contains(*local)) hits.emplace_back(graphic.GetSceneObject());
    };
    for (const Ref<Canvas>& canvas : Service<Canvases>().ListRoots()) {
        Canvas::VisitGraphics(canvas->GetTransform(), {canvas->GetPlacement()}, test);
    }
    // The walk goes in drawing order, so reversing it puts the topmost hit first, where `Raycast`
    // takes it. An object with two graphics that are hit is listed twice.
    std::ranges::reverse(hits);
    return hits;
}

Ref<SceneObject> Canvases::Raycast(Vector2 screen) {
    const auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

void Canvases::FitToScreen() {
    _enabled.ForEach([](const Ref<Canvas>& canvas) {
        if (canvas->IsRoot()) Guarded([&] { canvas->FitToScreen(); });
    });
}

void Canvases::Draw() {
    if (_enabled.Empty()) return;
    // Layout needs the canvas sizes that this sets.
    FitToScreen();
    for (const Ref<Canvas>& canvas : ListRoots()) {
        if (canvas) canvas->GetUiRect().Layout();
    }

    // A text that fills the glyph atlas outdates every text before it, on whichever canvas.
    const std::vector<Ref<Canvas>> roots = ListRoots();
    const GlyphAtlas& glyphs = Service<GlyphAtlas>();
    _items.resize(roots.size());
    // The -1 forces a first pass. If the generation goes from 7 to 8 during a pass, texts
    // collected early in it are outdated, and another pass follows until the number holds still.
    // The limit ends this when the texts keep refilling the atlas.
    for (int attempt = 0, generation = -1; attempt < 5 && generation != glyphs.GetGeneration(); ++attempt) {
        generation = glyphs.GetGeneration();
        for (size_t i = 0; i < roots.size(); ++i) {
            if (roots[i]) roots[i]->CollectItems(_items[i]);
        }
    }
    // Shown after the last pass, so that meshes are not built from items that a later canvas has
    // outdated.
    for (size_t i = 0; i < roots.size(); ++i) {
        if (roots[i]) roots[i]->Show(_items[i]);
    }
}

std::vector<Ref<Canvas>> Canvases::ListRoots() {
    std::vector<Ref<Canvas>> roots;
    _enabled.ForEach([&](const Ref<Canvas>& canvas) {
        if (!canvas->IsRoot()) return;
        const auto order = [](const Ref<Canvas>& root) { return root->sortingOrder; };
        // Sorted by ascending order, with equals in the order they are visited: orders 0, 5, 0
        // come out as first, third, second. Later roots count as being on top.
        roots.insert(std::ranges::upper_bound(roots, canvas->sortingOrder, {}, order), canvas);
    });
    return roots;
}

}  // namespace ringside
