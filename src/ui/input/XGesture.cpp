/*
 * Turns polled touches and mouse state into gestures and hands them to the listeners whose type
 * fits and whose box holds the start point. UpdateTouch sorts touches into Follow, Release or
 * BeginForceTouch and then tries a pinch, while UpdateMouse runs a single press from its own state
 * in `_press`. Both end in the Dispatch that takes two positions, which fills the one shared
 * event. Awake or Create has to supply a camera first, since without one no box is hit.
 */
#include "ui/input/XGesture.h"

#include "engine/device/Screen.h"
#include "ui/input/UiPlane.h"

namespace ringside {
namespace {

constexpr float forcePressure = 4;

// Pixels over density give inches, so the limit is the same finger travel whatever the screen. At
// a density of 160 a swipe needs more than 64 pixels, at 320 more than 128.
bool IsSwipe(Vector2 from, Vector2 to) {
    constexpr float swipeInches = 0.4f, assumedDensity = 160;
    return glm::distance(from, to) / (Screen::Density() > 0 ? Screen::Density() : assumedDensity) > swipeInches;
}

}  // namespace

void XGestureEvent::Describe(Class<XGestureEvent>& c) {
    c.Constructor<>()
        .Field("type", &XGestureEvent::type)
        .Field("startPosition", &XGestureEvent::startPosition)
        .Field("endPosition", &XGestureEvent::endPosition)
        .Field("timeLength", &XGestureEvent::timeLength)
        .Field("flexDelta", &XGestureEvent::flexDelta)
        .Field("rayCast", &XGestureEvent::rayCast);
}

void XGesture::Describe(Class<XGesture>& c) {
    c.Base<Component>()
        .Field("maxDurationTime", &XGesture::maxDurationTime)
        .Field("_camera", &XGesture::_camera)
        .Field("_canvas", &XGesture::_canvas)
        .Method<&XGesture::Register>("Register")
        .Method<&XGesture::UnRegister>("UnRegister")
        .Method<&XGesture::Create>("Create")
        .Method<&XGesture::CloseIgnore>("CloseIgnore")
        .Method<&XGesture::GetRaycast>("GetRaycast")
        .Method<&XGesture::CheckInRect>("CheckInRect")
        .Method("Dispatch", Overload<XGestureType, const Vector3&, const Vector3&, float>(&XGesture::Dispatch))
        .Method("Dispatch", Overload<XGestureType>(&XGesture::Dispatch))
        .Method("Dispatch", Overload<XGestureType, const Touch&>(&XGesture::Dispatch))
        .Method<&XGesture::UpdateTouch>("UpdateTouch")
        .Method<&XGesture::UpdateMouse>("UpdateMouse")
        .Holds(&XGesture::_listeners, &XGesture::_gestureEvent, &XGesture::_uiCamera, &XGesture::downTarget);
}

int XGesture::Register(UiRect& rectTrans, XGestureType type, bool boxFlag, XGestureCallback callback) {
    const Ref<BoxCollider> box = rectTrans.GetSceneObject().GetOrAddComponent<BoxCollider>();
    if (boxFlag) {
        const Rect& rect = rectTrans.GetRect();
        box->size = {rect.Size(), 0};
        // Centred on the rectangle, which is off its object's origin when the pivot is off the rectangle's middle: a
        // box of its size left at the pivot would not cover it.
        box->center = {rect.Min() + rect.Size() / 2.f, 0};
    }
    // A component that is no longer alive adds nothing and returns 0, which is no listener's id.
    return IsAlive() ? static_cast<int>(_listeners.Add({box, type, std::move(callback)})) : 0;
}

// Hit tests read only what is stored here, so assigning `_camera` or `_canvas` after Awake changes
// nothing until this is called with them.
void XGesture::Create(const Ref<Camera>& camera, float distance) {
    _uiCamera = camera;
    _uiPlaneDistance = distance;
}

bool XGesture::CheckInRect(const Ref<BoxCollider>& box, const Vector3& point) const {
    return box && _uiCamera && IsInBox(*box, _uiCamera->ScreenToWorldPoint({point.x, point.y, _uiPlaneDistance}));
}

// The two ends are tested differently: other UI under the end point swallows the gesture, but
// listeners are chosen by the start point. A drag that leaves its listener's area therefore still
// reaches it. The result is true even when no listener matched.
bool XGesture::Dispatch(XGestureType type, const Vector3& start, const Vector3& end, float startTime) {
    if (type == XGestureType::None || !IsAlive() || IsSwallowed(end)) return false;

    // The arguments may be members that a callback changes.
    const Vector3 from = start, to = end;
    const Ref<XGestureEvent> event = _gestureEvent;
    bool isFilled = false;
    _listeners.ForEach([&](const XGestureListener& listener) {
        if (listener.type != type && listener.type != XGestureType::All) return;
        if (!listener.callback || !CheckInRect(listener.box, from)) return;
        // Filled at the first listener that matches, so a gesture nobody wants skips this raycast,
        // and later listeners get the same object.
        if (!std::exchange(isFilled, true)) {
            event->type = type;
            event->startPosition = from;
            event->endPosition = to;
            event->timeLength = Clock::Time() - startTime;
            event->flexDelta = _flexDelta;
            event->rayCast = GetRaycast(to);
        }
        listener.callback.Try(event);
    });
    return true;
}

bool XGesture::Dispatch(XGestureType type, const Touch& touch) {
    const auto known = _fingers.find(touch.fingerId);
    const Finger finger = known != _fingers.end() ? known->second : Finger{touch.position, Clock::Time()};
    return Dispatch(type, {finger.start, 0}, {touch.position, 0}, finger.downTime);
}

bool XGesture::UpdateTouch() {
    const std::vector<Touch>& touches = Input::GetTouches();
    if (touches.empty()) return false;

    // Lifted fingers are released even during a force touch, which is how it ends; until then no
    // finger is followed.
    for (const Touch& touch : touches) {
        if (touch.IsOver()) {
            Release(touch);
        } else if (!_forceFinger) {
            if (touch.pressure > forcePressure) return BeginForceTouch(touch);
            Follow(touch);
        }
    }
    if (_forceFinger) return false;
    if (touches.size() >= 2) UpdatePinch(touches[0], touches[1]);
    return true;
}

void XGesture::UpdateMouse() {
    _mousePosition = {Input::GetMousePosition(), 0};
    if (Input::WasMousePressed()) {
        _press = {true, _mousePosition, Clock::Time()};
        downTarget = GetRaycast(_mousePosition);
        Dispatch(XGestureType::Down);
    }
    if (!_press.isDown) return;

    _press.duration += Clock::DeltaTime();
    // The exchange runs only once the time is up, so a press gives one Hold however long it lasts.
    if (_press.duration + timeTolerance >= maxDurationTime && !std::exchange(_press.holds, true))
        Dispatch(XGestureType::Hold);
    // Compared with the start of the press, not with the last frame, so a mouse that rests
    // elsewhere still sends Move each frame.
    if (Input::IsMouseHeld() && _mousePosition != _press.start) Dispatch(XGestureType::Move);
    if (Input::WasMouseReleased()) ReleaseMouse();
}

void XGesture::Awake() {
    if (!_camera) _camera = FindComponent<Camera>(uiCameraPath);
    if (!_canvas) _canvas = FindComponent<Canvas>(uiCanvasPath);
    Create(_camera, _canvas ? _canvas->planeDistance : 0);
}

bool XGesture::IsSwallowed(Vector2 position) const {
    const auto isOther = [&](const Ref<SceneObject>& hit) { return hit->name != GetSceneObject().name; };
    return !_closeIgnore && std::ranges::any_of(Canvases::RaycastAll(position), isOther);
}

bool XGesture::BeginForceTouch(const Touch& touch) {
    _forceFinger = touch.fingerId;
    // A finger that is already known keeps its down time and hold flag. Only its start moves, so a
    // later swipe is measured from where the force touch began.
    _fingers.try_emplace(touch.fingerId, touch.position, Clock::Time()).first->second.start = touch.position;
    return Dispatch(XGestureType::ForceTouch, touch);
}

void XGesture::Follow(const Touch& touch) {
    if (touch.phase == TouchPhase::Began) {
        // The entry must exist before the dispatch, which looks up the start and the time there.
        _fingers[touch.fingerId] = {touch.position, Clock::Time()};
        Dispatch(XGestureType::Down, touch);
        return;
    }
    const auto known = _fingers.find(touch.fingerId);
    // A finger whose beginning was not followed, such as one that came down during a force touch,
    // stays ignored until it lifts.
    if (known == _fingers.end()) return;
    Finger& finger = known->second;

    if (touch.phase == TouchPhase::Moved) {
        if (touch.position != finger.start) Dispatch(XGestureType::Move, touch);
        return;
    }
    // A finger that rests starts its swipe anew from there.
    finger.start = touch.position;
    // Time counts from the touch down, not from when the finger came to rest: with a limit of 0.3,
    // one that moves for 0.5 seconds holds as soon as it rests.
    const bool isLong = Clock::Time() - finger.downTime + timeTolerance >= maxDurationTime;
    if (isLong && !std::exchange(finger.holds, true)) Dispatch(XGestureType::Hold, touch);
}

void XGesture::Release(const Touch& touch) {
    // Read before the reset, so that lifting the force finger itself still counts as part of the
    // force touch and gives no Click.
    const bool duringForceTouch = _forceFinger.has_value();
    if (_forceFinger == touch.fingerId) _forceFinger.reset();
    // The entry leaves the map before any callback runs, while the node keeps its data alive. The
    // Touch overload would no longer find the finger, hence the explicit positions below.
    const auto entry = _fingers.extract(touch.fingerId);
    if (!entry) return;

    const Finger& finger = entry.mapped();
    const auto dispatch = [&](XGestureType type) {
        Dispatch(type, {finger.start, 0}, {touch.position, 0}, finger.downTime);
    };
    const bool swiped = IsSwipe(finger.start, touch.position);
    if (swiped || !duringForceTouch) {
        dispatch(finger.holds ? XGestureType::HoldOff : swiped ? XGestureType::Slip : XGestureType::Click);
    }
    dispatch(XGestureType::Up);
    _lastDistance = 0;
}

void XGesture::UpdatePinch(const Touch& first, const Touch& second) {
    // The distance to a finger that has lifted must not count as the start of the next pinch.
    if (first.IsOver() || second.IsOver()) return;
    const float distance = glm::distance(first.position, second.position);
    const float before = std::exchange(_lastDistance, distance);
    // The first frame of a pinch has no earlier distance to compare with, so it only records its
    // own.
    if (!(before > 0) || (first.phase != TouchPhase::Moved && second.phase != TouchPhase::Moved)) return;

    // Going from 200 to 230 pixels gives 3, and going back gives -3.
    _flexDelta = (distance - before) / 10;
    if (distance == before) return;
    _press.start = _mousePosition;
    Dispatch(XGestureType::Flexible);
}

void XGesture::ReleaseMouse() {
    _press.isDown = false;
    const bool swiped = IsSwipe(_press.start, _mousePosition);
    // Without a swipe, the release must be over the element that was pressed, so sliding from one
    // button to another nearby gives only Up.
    if (swiped || GetRaycast(_mousePosition) == downTarget) {
        Dispatch(_press.holds ? XGestureType::HoldOff : swiped ? XGestureType::Slip : XGestureType::Click);
    }
    Dispatch(XGestureType::Up);
    // Cleared last, because the dispatch of Up still reads the start and the time from it.
    _press = {};
}

}  // namespace ringside
