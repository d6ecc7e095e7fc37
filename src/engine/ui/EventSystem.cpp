/*
 * Turns touches into pointer and selection events for scene objects. Run first sends
 * UpdateSelected to the selected object, then takes each touch through Follow, which raycasts,
 * updates the hover and after that presses, drags or releases. A finger's event object is kept
 * until its touch is over, so `pressed`, `dragged` and `dragging` set in one frame steer the next.
 * Press and Release both start from `hovered`, so the hover has to be brought up to date before
 * them.
 */
#include "engine/ui/EventSystem.h"

#include "engine/ui/Canvas.h"

namespace ringside {
namespace {

// The takers go into a list of their own, so a handler that adds or removes components does not
// disturb the loop in Send. A null object has none, which lets callers send without checking.
std::vector<Ref<UiComponent>> TakersOn(const Ref<SceneObject>& object, UiEventType type) {
    std::vector<Ref<UiComponent>> takers;
    if (!object) return takers;
    for (const Ref<Component>& component : object->GetComponents()) {
        UiComponent* taker = RunningAs<UiComponent>(component);
        if (taker && taker->Takes(type)) takers.emplace_back(taker);
    }
    return takers;
}

/// The object and those above it, nearest first.
std::vector<Ref<SceneObject>> LineageOf(const Ref<SceneObject>& object) {
    std::vector<Ref<SceneObject>> lineage;
    for (Ref<Transform> step = object ? &object->GetTransform() : nullptr; step; step = step->GetParent()) {
        lineage.emplace_back(step->GetSceneObject());
    }
    return lineage;
}

// Searches from the hit object upwards, so a press on a label inside a button reaches the button
// when the label takes none of `types`.
Ref<SceneObject> FindTaker(const Ref<SceneObject>& hit, std::initializer_list<UiEventType> types) {
    for (const Ref<SceneObject>& object : LineageOf(hit)) {
        if (std::ranges::any_of(types, [&](UiEventType type) { return !TakersOn(object, type).empty(); }))
            return object;
    }
    return nullptr;
}

Ref<SceneObject> FindPressTaker(const Ref<SceneObject>& hit) {
    return FindTaker(hit, {UiEventType::PointerDown, UiEventType::PointerClick});
}

void Send(const Ref<SceneObject>& object, UiEventType type, UiPointerEvent& event) {
    for (const Ref<UiComponent>& taker : TakersOn(object, type)) {
        // Asked just before the call, since an earlier handler of the same event may have disabled
        // this one.
        if (taker->IsActiveAndEnabled()) Guarded([&] { taker->OnPointerEvent(type, event); });
    }
}

void Send(const Ref<SceneObject>& object, UiEventType type) {
    for (const Ref<UiComponent>& taker : TakersOn(object, type)) {
        if (taker->IsActiveAndEnabled()) Guarded([&] { taker->OnSelectionEvent(type, *New<UiEvent>()); });
    }
}

}  // namespace

void UiEvent::Describe(Class<UiEvent>& c) {
    c.Property("selectedObject", [](UiEvent&) { return EventSystem::GetSelected(); });
}

void UiPointerEvent::Describe(Class<UiPointerEvent>& c) {
    c.Base<UiEvent>()
        .Field("pointerId", &UiPointerEvent::pointerId)
        .Field("position", &UiPointerEvent::position)
        .Field("delta", &UiPointerEvent::delta)
        .Field("pressPosition", &UiPointerEvent::pressPosition)
        .Field("hovered", &UiPointerEvent::hovered)
        .Field("pressed", &UiPointerEvent::pressed)
        .Field("dragged", &UiPointerEvent::dragged)
        .Field("dragging", &UiPointerEvent::dragging);
}

void EventSystem::Describe(Class<EventSystem>& c) {
    c.StaticProperty("selected", &GetSelected, &SetSelected).Function("RaycastAll", &Canvases::RaycastAll);
}

Ref<SceneObject> EventSystem::GetSelected() {
    const Ref<SceneObject>& selected = Service<EventSystem>()._selected;
    return selected ? selected : nullptr;
}

void EventSystem::SetSelected(const Ref<SceneObject>& object) {
    // The new selection is stored before the event goes out, so a handler that asks for it gets
    // the new object. Selecting the same object again sends nothing.
    if (std::exchange(Service<EventSystem>()._selected, object) != object) Send(object, UiEventType::Select);
}

void EventSystem::Run() {
    Send(GetSelected(), UiEventType::UpdateSelected);
    for (const Touch& touch : Input::GetTouches()) Follow(touch);
}

void EventSystem::Follow(const Touch& touch) {
    Finger& finger = _fingers[touch.fingerId];
    if (!finger.event.Get()) finger.event = New<UiPointerEvent>();
    UiPointerEvent& event = *finger.event;
    event.pointerId = touch.fingerId;
    event.position = touch.position;
    event.delta = touch.deltaPosition;
    Hover(finger, Canvases::Raycast(touch.position));

    if (touch.phase == TouchPhase::Began) {
        Press(event);
    } else if (touch.deltaPosition != Vector2()) {
        Drag(event);
    }
    if (!touch.IsOver()) return;
    Release(event, touch.phase == TouchPhase::Ended);
    // Has to follow Release, which needs `hovered` to decide on a click. The null object empties
    // `entered`, so whatever was entered gets its PointerExit.
    Hover(finger, nullptr);
    _fingers.erase(touch.fingerId);
}

void EventSystem::Hover(Finger& finger, const Ref<SceneObject>& object) {
    if (std::exchange(finger.event->hovered, object) == object) return;
    // When a finger moves from C to D, both children of B, C gets PointerExit and then D gets
    // PointerEnter. B and those above it are in both lists and get neither.
    const auto before = std::exchange(finger.entered, LineageOf(object));
    for (const Ref<SceneObject>& left : before) {
        if (std::ranges::count(finger.entered, left) == 0) Send(left, UiEventType::PointerExit, *finger.event);
    }
    for (const Ref<SceneObject>& entered : finger.entered) {
        if (std::ranges::count(before, entered) == 0) Send(entered, UiEventType::PointerEnter, *finger.event);
    }
}

void EventSystem::Press(UiPointerEvent& event) {
    event.pressPosition = event.position;
    event.pressed = FindPressTaker(event.hovered);
    event.dragged = FindTaker(event.hovered, {UiEventType::Drag});
    // Null when nothing here takes Select, which clears the selection.
    SetSelected(FindTaker(event.hovered, {UiEventType::Select}));
    Send(event.pressed, UiEventType::PointerDown, event);
    Send(event.dragged, UiEventType::PrepareDrag, event);
}

void EventSystem::Drag(UiPointerEvent& event) {
    if (!event.dragged) return;
    if (!event.dragging) {
        // Measured from where the press began, so slow movement adds up over frames. From (100,
        // 100) to (106, 108) is exactly 10, which starts the drag.
        if (glm::distance(event.position, event.pressPosition) < dragThreshold) return;
        event.dragging = true;
        // Clearing `pressed` here keeps Release from sending a second PointerUp or a click. An
        // object that takes both stays pressed.
        if (event.pressed != event.dragged) Send(std::exchange(event.pressed, nullptr), UiEventType::PointerUp, event);
        Send(event.dragged, UiEventType::BeginDrag, event);
    }
    Send(event.dragged, UiEventType::Drag, event);
}

void EventSystem::Release(UiPointerEvent& event, bool mayClick) {
    Send(event.pressed, UiEventType::PointerUp, event);
    // Searched anew from where the finger is now: sliding to another child of the same button
    // still clicks, sliding off it does not.
    if (mayClick && FindPressTaker(event.hovered) == event.pressed)
        Send(event.pressed, UiEventType::PointerClick, event);
    if (event.dragging) Send(event.dragged, UiEventType::EndDrag, event);
    event.dragging = false;
}

}  // namespace ringside
