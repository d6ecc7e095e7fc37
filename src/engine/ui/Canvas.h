#pragma once

#include "engine/core/SafeList.h"
#include "engine/render/UiDrawing.h"
#include "engine/ui/UiGraphic.h"

namespace ringside {

/// Where a transform below a canvas lies on the screen.
struct UiPlacement {
    UiPlacement OfChild(const Transform& child) const;

    Vector2 ToScreen(Vector2 local) const { return matrix * Vector4(local, 0, 1); }
    /// None when the plane is seen edge on.
    std::optional<Vector2> ToLocal(Vector2 screen) const;
    /// The upright box around `local`.
    Rect ToScreen(const Rect& local) const;

    friend bool operator==(const UiPlacement&, const UiPlacement&) = default;

    Matrix4 matrix;
};

/// The root of a UI. Its rectangle is the screen, scaled so that it is at least `referenceSize` on both axes, and it
/// draws the graphics below it, parents before children. A canvas below another is only a rectangle.
class Canvas : public UiComponent {
public:
    static void Describe(Class<Canvas>& c);

    /// The outermost enabled canvas at or above `transform`.
    static Ref<Canvas> Of(Transform& transform);
    static std::optional<UiPlacement> FindPlacement(Transform& transform);

    /// Screen pixels to one unit.
    float GetScaleFactor() const;
    /// Its mesh keeps its version for as long as nothing on the canvas changes.
    const UiDrawing& GetDrawing() const { return *_drawing; }

    Vector2 referenceSize = {1280, 720};
    /// With a camera the canvas stands `planeDistance` in front of it and fills its view, so that things in the world
    /// can line up with the UI. Without one, world units are screen pixels.
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    /// A higher one is drawn later and hit first.
    int sortingOrder = 0;

private:
    friend class Canvases;

    /// What a graphic inherits from the objects above it.
    struct Context {
        UiPlacement placement;
        float alpha = 1;
        bool blocksRaycasts = true;
        std::optional<Rect> clip;

        friend bool operator==(const Context&, const Context&) = default;
    };

    /// All that decides a graphic's share of the drawing.
    struct Item {
        Ref<UiGraphic> graphic;
        uint64_t meshVersion = 0;
        Context context;
        Color tint;
        Ref<Texture> texture;
        Ref<Material> material;

        friend bool operator==(const Item&, const Item&) = default;

        template <class Visit>
        void ForEachReference(const Visit& visit) const {
            for (const Object* object :
                 {static_cast<const Object*>(graphic.Get()), static_cast<const Object*>(texture.Get()),
                  static_cast<const Object*>(material.Get())}) {
                if (object) visit(object);
            }
        }
    };

    void OnEnable() override;
    void OnDisable() override;

    bool IsRoot() { return Of(GetTransform()) == this; }
    UiPlacement GetPlacement() const;
    void FitToScreen();

    /// Calls `visit(graphic, rect, context)` in the order of drawing.
    template <class Visitor>
    static void VisitGraphics(Transform& transform, Context context, const Visitor& visit);
    /// Also builds the meshes that are out of date.
    void CollectItems(std::vector<Item>& items);
    /// Builds the drawing anew if the items differ from those shown last. Leaves `items` empty.
    void Show(std::vector<Item>& items);
    void Append(const Item& item);

    Ref<UiDrawing> _drawing = New<UiDrawing>();
    std::vector<Item> _shown;
};

/// The enabled canvases.
class Canvases {
public:
    /// Every object with a graphic that a finger at `screen` would hit, the topmost first.
    static std::vector<Ref<SceneObject>> RaycastAll(Vector2 screen);
    static Ref<SceneObject> Raycast(Vector2 screen);

    // For the frame loop.
    void FitToScreen();
    /// Lays them out and hands them to the renderer.
    void Draw();

private:
    friend class Canvas;

    /// In the order of drawing.
    std::vector<Ref<Canvas>> ListRoots();

    SafeList<Ref<Canvas>> _enabled;
    /// Room for each root's items, kept for its memory.
    std::vector<std::vector<Canvas::Item>> _items;
};

}  // namespace ringside
