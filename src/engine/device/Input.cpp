/*
 * Turns queued pointer events into touches and mouse state that hold still for a frame. BeginFrame
 * first ages the touches of the last frame, then applies events in order until one has to wait,
 * which holds back everything behind it. Touches and pointers are parallel vectors and must grow
 * and shrink together.
 */
#include "engine/device/Input.h"

namespace ringside {

using Kind = PointerEvent::Kind;

void Touch::Describe(Class<Touch>& c) {
    c.Field("fingerId", &Touch::fingerId)
        .Field("phase", &Touch::phase)
        .Field("position", &Touch::position)
        .Field("deltaPosition", &Touch::deltaPosition)
        .Field("pressure", &Touch::pressure);
}

void Input::Describe(Class<Input>& c) {
    c.StaticProperty("touches", &GetTouches)
        .StaticProperty("mousePosition", &GetMousePosition)
        .StaticProperty("multiTouchEnabled", &IsMultiTouchEnabled, &SetMultiTouchEnabled);
}

void Input::CancelTouches() {
    Input& input = Get();
    // Pending events are dropped, so a queued press never shows; the cancels themselves take
    // effect at the next BeginFrame.
    input._queue.clear();
    for (size_t i = 0; i < input._touches.size(); ++i) {
        Post({Kind::Cancel, input._touches[i].position, input._pointers[i]});
    }
}

void Input::BeginFrame() {
    AgeTouches();
    while (!_queue.empty() && Apply(_queue.front())) _queue.pop_front();
}

void Input::AgeTouches() {
    _mousePressed = _mouseReleased = false;
    // Walking backwards keeps the indices still to visit right after an erase.
    for (auto i = std::ssize(_touches); i-- > 0;) {
        if (!_touches[i].IsOver()) continue;
        _touches.erase(_touches.begin() + i);
        _pointers.erase(_pointers.begin() + i);
    }
    for (Touch& touch : _touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
}

bool Input::Apply(const PointerEvent& event) {
    const auto known = std::ranges::find(_pointers, event.pointer);
    if (known == _pointers.end()) {
        // A new press waits a frame after a release, so the mouse is never released and pressed
        // again in one frame.
        if (event.kind == Kind::Down && _mouseReleased) return false;
        if (event.kind == Kind::Down) Begin(event);
        if (event.kind == Kind::Move && event.pointer == 0 && _touches.empty()) _mousePosition = event.position;
        return true;
    }

    // A touch's first and last frames show where it came down and where it lifted.
    Touch& touch = _touches[known - _pointers.begin()];
    if (touch.phase == TouchPhase::Began || touch.IsOver()) return false;

    if (event.position != touch.position) touch.phase = TouchPhase::Moved;
    if (event.kind == Kind::Up) touch.phase = TouchPhase::Ended;
    if (event.kind == Kind::Cancel) touch.phase = TouchPhase::Canceled;
    // Moves within a frame add up: from 10 to 14 to 17 gives a delta of 7.
    touch.deltaPosition += event.position - touch.position;
    touch.position = event.position;
    touch.pressure = event.pressure;

    if (touch.fingerId == _mouseFinger) {
        _mousePosition = touch.position;
        _mouseReleased = touch.IsOver();
        if (_mouseReleased) _mouseFinger.reset();
    }
    return true;
}

void Input::Begin(const PointerEvent& event) {
    // An ignored pointer is never recorded, so its later events find no touch.
    if (!_multiTouch && !_touches.empty()) return;

    // With fingers 0 and 2 down, the next one gets 1.
    int fingerId = 0;
    while (std::ranges::count(_touches, fingerId, &Touch::fingerId) > 0) ++fingerId;
    // Only a finger that comes down alone becomes the mouse; one that remains after it lifts does
    // not take over.
    if (_touches.empty()) {
        _mouseFinger = fingerId;
        _mousePosition = event.position;
        _mousePressed = true;
    }
    _touches.push_back({.fingerId = fingerId, .position = event.position, .pressure = event.pressure});
    _pointers.push_back(event.pointer);
}

}  // namespace ringside
