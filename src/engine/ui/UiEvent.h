#pragma once

#include "engine/scene/SceneObject.h"

namespace ringside {

enum class UiEventType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    /// The finger has lifted on the object that it pressed, and has dragged nothing else.
    PointerClick,
    /// A finger has come down on something that it may go on to drag.
    PrepareDrag,
    BeginDrag,
    Drag,
    EndDrag,
    Select,
    /// Each frame, to the selected object.
    UpdateSelected,
};

/// What every UI event carries.
class UiEvent : public Object {
public:
    static void Describe(Class<UiEvent>& c);
};

/// One finger, from when it comes down to when it lifts. Positions are screen pixels.
class UiPointerEvent : public UiEvent {
public:
    static void Describe(Class<UiPointerEvent>& c);

    int pointerId = 0;
    Vector2 position;
    /// Since the last frame.
    Vector2 delta;
    Vector2 pressPosition;
    /// The topmost object under the finger, the one that took the press, and the one that takes drags.
    Ref<SceneObject> hovered, pressed, dragged;
    bool dragging = false;
};

}  // namespace ringside
