/*
 * Keeps a tree of anchored rectangles up to date. Setters go through Change to Refresh, which
 * first has Place work out this rectangle and those below it, and then tells the components of the
 * resized ones. Layout is a separate pass that walks the tree from the leaves up and calls
 * Arrange. Callbacks may alter or destroy objects in both passes, so the loops hold a Ref and test
 * it again.
 */
#include "engine/ui/UiRect.h"

#include "engine/ui/Canvas.h"

namespace ringside {
namespace {

/// The product of any two such numbers is still finite.
constexpr float maxCoordinate = 1e15f;
/// Those who hear of a new size may change it again, but not for ever.
constexpr int maxNoticeDepth = 3;

/// The components' callbacks may change the list, and destroy the object.
void ForEachRunning(const Ref<SceneObject>& object, void (UiComponent::*callback)()) {
    // Goes by index and asks for the size again at each turn, as a callback that adds or removes
    // components would invalidate an iterator.
    for (size_t i = 0; object && i < object->GetComponents().size(); ++i) {
        const Ref<UiComponent> component = RunningAs<UiComponent>(object->GetComponents()[i]);
        if (component) Guarded([&] { std::invoke(callback, *component); });
    }
}

void LayoutTree(const Ref<Transform>& transform) {
    if (!transform->GetSceneObject().IsActiveInHierarchy()) return;
    // Children come first, so that a stack or fitter here measures sizes that are already settled
    // below.
    for (size_t i = 0; transform && i < transform->GetChildren().size(); ++i) {
        LayoutTree(Ref(transform->GetChildren()[i]));
    }
    if (transform) ForEachRunning(transform->GetSceneObject(), &UiComponent::Arrange);
}

}  // namespace

void UiRect::Describe(Class<UiRect>& c) {
    c.Base<Transform>()
        .Property("anchorMin", &UiRect::GetAnchorMin, &UiRect::SetAnchorMin)
        .Property("anchorMax", &UiRect::GetAnchorMax, &UiRect::SetAnchorMax)
        .Property("pivot", &UiRect::GetPivot, &UiRect::SetPivot)
        .Property("sizeDelta", &UiRect::GetSizeDelta, &UiRect::SetSizeDelta)
        .Property("anchoredPosition", &UiRect::GetAnchoredPosition, &UiRect::SetAnchoredPosition)
        .Property("rect", &UiRect::GetRect)
        .Method<&UiRect::Stretch>("Stretch")
        .Method<&UiRect::Layout>("Layout")
        .Method<&UiRect::ScreenToLocal>("ScreenToLocal")
        .Method<&UiRect::LocalToScreen>("LocalToScreen");
}

UiRect& UiRect::Of(const SceneObject& object) {
    UiRect* rect = From(object.GetTransform());
    if (!rect) throw Error("the transform of {} is no UiRect", object.name);
    return *rect;
}

UiRect* UiRect::From(Transform& transform) {
    return transform.GetClass().IsA(ClassOf<UiRect>()) ? static_cast<UiRect*>(&transform) : nullptr;
}

void UiRect::SetAnchoredPosition3D(const Vector3& position) {
    // The depth is stored apart, since SetAnchoredPosition does nothing when x and y stay the
    // same. The call names Transform because the override in this class would lead back here
    // without end.
    Transform::SetLocalPosition({Vector2(GetLocalPosition()), position.z});
    SetAnchoredPosition(position);
}

void UiRect::SetLocalPosition(const Vector3& position) {
    // Place adds the anchor point to the anchored position, so it is taken off here.
    SetAnchoredPosition3D(position - Vector3(GetAnchorPoint(GetParentRect()), 0));
}

void UiRect::SetSize(int axis, float size) {
    Vector2 delta = _sizeDelta;
    // Inverts the size formula in Place. In a parent 200 wide with anchors 0.25 and 0.75, a size
    // of 120 needs a delta of 120 - 100 = 20.
    delta[axis] = size - (GetParentRect().Size() * (_anchorMax - _anchorMin))[axis];
    SetSizeDelta(delta);
}

void UiRect::Stretch() {
    _anchorMin = _sizeDelta = _anchoredPosition = {};
    _anchorMax = {1, 1};
    Refresh();
}

void UiRect::Layout() {
    LayoutTree(this);
}

std::optional<Vector2> UiRect::ScreenToLocal(Vector2 screen) {
    const auto placement = Canvas::FindPlacement(*this);
    return placement ? placement->ToLocal(screen) : std::nullopt;
}

Vector2 UiRect::LocalToScreen(Vector2 local) {
    return Canvas::FindPlacement(*this).value_or(UiPlacement()).ToScreen(local);
}

void UiRect::OnParentChanged(bool keptWorld) {
    // `_rect` still has the size from under the old parent, and the new delta keeps it.
    if (keptWorld) _sizeDelta = _rect.Size() - GetParentRect().Size() * (_anchorMax - _anchorMin);
    Refresh();
}

void UiRect::Change(Vector2& field, Vector2 value) {
    // One value that is not finite would spread to every rectangle below, and to whatever is laid out by them.
    if (!std::isfinite(value.x) || !std::isfinite(value.y)) throw Error("a rectangle takes only finite numbers");
    value = glm::clamp(value, -maxCoordinate, maxCoordinate);
    // An equal value ends here, so repeating a layout that has settled causes no new notices.
    if (std::exchange(field, value) != value) Refresh();
}

Rect UiRect::GetParentRect() const {
    const Ref<Transform> parent = GetParent();
    const UiRect* rect = parent ? From(*parent) : nullptr;
    // Under a plain transform there is no rectangle to take fractions of, so a default one stands
    // in.
    return rect ? rect->_rect : Rect();
}

Vector2 UiRect::GetAnchorPoint(const Rect& parent) const {
    // With a parent from -100 to 100, anchors 0.25 and 0.75 and a centred pivot, x is -100 + 200 *
    // 0.5 = 0.
    return parent.Min() + parent.Size() * glm::mix(_anchorMin, _anchorMax, _pivot);
}

void UiRect::Refresh() {
    std::vector<Ref<UiRect>> resized;
    Place(resized);
    for (const Ref<UiRect>& rect : resized) {
        // A callback that resizes the same rectangle comes back through Refresh. At the limit the
        // new size still holds, but its components are not told.
        if (!rect || rect->_noticeDepth == maxNoticeDepth) continue;
        ++rect->_noticeDepth;
        ForEachRunning(rect->GetSceneObject(), &UiComponent::OnRectResized);
        --rect->_noticeDepth;
    }
}

void UiRect::Place(std::vector<Ref<UiRect>>& resized) {
    const Rect parent = GetParentRect();
    Transform::SetLocalPosition({GetAnchorPoint(parent) + _anchoredPosition, GetLocalPosition().z});

    const Vector2 size =
        glm::clamp(parent.Size() * (_anchorMax - _anchorMin) + _sizeDelta, -maxCoordinate, maxCoordinate);
    const Rect before = std::exchange(_rect, {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y});
    // Children depend on this rectangle alone, not on where it lies, so an unchanged one ends the
    // descent.
    if (before == _rect) return;
    // A new pivot moves the rectangle in local space and so places the children again, but it is
    // no change of size.
    if (before.Size() != size && GetSceneObject().IsActiveInHierarchy()) resized.emplace_back(this);
    for (const Ref<Transform>& child : GetChildren()) {
        if (UiRect* rect = From(*child)) rect->Place(resized);
    }
}

}  // namespace ringside
