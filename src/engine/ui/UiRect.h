#pragma once

#include "engine/scene/SceneObject.h"

namespace ringside {

/// A transform with a rectangle, placed by anchors in its parent's.
///
/// The anchors are fractions of the parent's rectangle. The size is that of the box between them plus `sizeDelta`, and
/// the pivot, a fraction of the rectangle itself, lies `anchoredPosition` from the same fraction of that box. The
/// local position follows from these, and setting it changes `anchoredPosition`. Every change holds at once.
class UiRect : public Transform {
public:
    static void Describe(Class<UiRect>& c);

    /// Throws when the object has a plain transform.
    static UiRect& Of(const SceneObject& object);
    /// Null for a plain transform.
    static UiRect* From(Transform& transform);

    Vector2 GetAnchorMin() const { return _anchorMin; }
    Vector2 GetAnchorMax() const { return _anchorMax; }
    Vector2 GetPivot() const { return _pivot; }
    Vector2 GetSizeDelta() const { return _sizeDelta; }
    Vector2 GetAnchoredPosition() const { return _anchoredPosition; }
    Vector3 GetAnchoredPosition3D() const { return {_anchoredPosition, GetLocalPosition().z}; }
    void SetAnchorMin(Vector2 anchor) { Change(_anchorMin, anchor); }
    void SetAnchorMax(Vector2 anchor) { Change(_anchorMax, anchor); }
    void SetPivot(Vector2 pivot) { Change(_pivot, pivot); }
    void SetSizeDelta(Vector2 delta) { Change(_sizeDelta, delta); }
    void SetAnchoredPosition(Vector2 position) { Change(_anchoredPosition, position); }
    void SetAnchoredPosition3D(const Vector3& position);
    void SetLocalPosition(const Vector3& position) override;

    /// In local space, where the pivot is the origin.
    const Rect& GetRect() const { return _rect; }
    /// Along axis 0 or 1, whatever the anchors.
    void SetSize(int axis, float size);
    /// Covers the parent exactly.
    void Stretch();

    /// Has the stacks and size fitters here and below do now what they otherwise do before the canvas is drawn.
    void Layout();

    /// Where a screen point lies in local space. None outside a canvas, or when the rectangle is seen edge on.
    std::optional<Vector2> ScreenToLocal(Vector2 screen);
    /// The point itself outside a canvas.
    Vector2 LocalToScreen(Vector2 local);

private:
    void OnParentChanged(bool keptWorld) override;

    void Change(Vector2& field, Vector2 value);
    Rect GetParentRect() const;
    Vector2 GetAnchorPoint(const Rect& parent) const;
    void Refresh();
    /// Works out the rectangles here and below, and lists those whose size has changed.
    void Place(std::vector<Ref<UiRect>>& resized);

    Vector2 _anchorMin = {0.5f, 0.5f};
    Vector2 _anchorMax = {0.5f, 0.5f};
    Vector2 _pivot = {0.5f, 0.5f};
    Vector2 _sizeDelta = {100, 100};
    Vector2 _anchoredPosition;
    Rect _rect = {-50, -50, 100, 100};
    int _noticeDepth = 0;
};

}  // namespace ringside
