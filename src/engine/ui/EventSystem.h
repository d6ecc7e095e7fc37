#pragma once

#include "engine/device/Input.h"
#include "engine/ui/UiEvent.h"

namespace ringside {

/// Turns the fingers into events for the objects on the canvases, at the start of each frame.
///
/// A finger presses the nearest object, from the one it hits upwards, that takes presses or clicks. Once it has moved
/// `dragThreshold` it drags the nearest that takes drags, which ends a press on any other.
class EventSystem {
public:
    /// In screen pixels.
    static constexpr float dragThreshold = 10;

    static void Describe(Class<EventSystem>& c);

    /// The last object pressed that takes `Select`, until something else is pressed.
    static Ref<SceneObject> GetSelected();
    static void SetSelected(const Ref<SceneObject>& object);

    /// For the frame loop.
    void Run();

private:
    struct Finger {
        Ref<UiPointerEvent> event;
        /// The hovered object and those above it, which have had `PointerEnter`.
        std::vector<Ref<SceneObject>> entered;
    };

    void Follow(const Touch& touch);
    static void Hover(Finger& finger, const Ref<SceneObject>& object);
    static void Press(UiPointerEvent& event);
    static void Drag(UiPointerEvent& event);
    static void Release(UiPointerEvent& event, bool mayClick);

    std::map<int, Finger> _fingers;
    Ref<SceneObject> _selected;
};

}  // namespace ringside
