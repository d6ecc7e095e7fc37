#pragma once

#include "engine/core/Services.h"

namespace ringside {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger, as of this frame. Positions are screen pixels from the bottom left.
struct Touch {
    static void Describe(Class<Touch>& c);

    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

    /// The lowest number that was free when the finger came down.
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 deltaPosition;
    /// 1 is an ordinary press.
    float pressure = 1;
};

/// What the window reports, or a test in its place.
struct PointerEvent {
    enum class Kind { Down, Move, Up, Cancel };

    Kind kind = Kind::Move;
    Vector2 position;
    /// Tells the pointers apart. The mouse is 0.
    int64_t pointer = 0;
    float pressure = 1;
};

/// The fingers and the mouse. The two stand in for each other: the mouse is a finger while its left button is down, and
/// a finger that comes down alone moves the mouse and presses its button.
///
/// What is posted shows from the next frame, and stays the same throughout a frame. Every touch is seen as `Began` in
/// one frame and as `Ended` or `Canceled` in a later one, however brief it was.
class Input {
public:
    static void Describe(Class<Input>& c);

    /// Oldest first.
    static const std::vector<Touch>& GetTouches() { return Get()._touches; }

    static Vector2 GetMousePosition() { return Get()._mousePosition; }
    static bool IsMouseHeld() { return Get()._mouseFinger.has_value(); }
    /// In this frame.
    static bool WasMousePressed() { return Get()._mousePressed; }
    static bool WasMouseReleased() { return Get()._mouseReleased; }

    /// While this is off, a finger that comes down beside another is ignored until it lifts.
    static bool IsMultiTouchEnabled() { return Get()._multiTouch; }
    static void SetMultiTouchEnabled(bool enabled) { Get()._multiTouch = enabled; }

    static void Post(const PointerEvent& event) { Get()._queue.push_back(event); }
    /// Cancels every touch, as when the window is hidden.
    static void CancelTouches();

    /// For the frame loop.
    void BeginFrame();

private:
    static Input& Get() { return Service<Input>(); }

    void AgeTouches();
    /// False when the event has to wait for the next frame.
    bool Apply(const PointerEvent& event);
    void Begin(const PointerEvent& event);

    std::deque<PointerEvent> _queue;
    std::vector<Touch> _touches;
    /// The pointer behind each of `_touches`.
    std::vector<int64_t> _pointers;
    std::optional<int> _mouseFinger;
    Vector2 _mousePosition;
    bool _mousePressed = false;
    bool _mouseReleased = false;
    bool _multiTouch = true;
};

}  // namespace ringside
