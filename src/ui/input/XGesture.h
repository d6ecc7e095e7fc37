#pragma once

#include "engine/core/SafeList.h"
#include "engine/device/Input.h"
#include "engine/scene/Collider.h"
#include "engine/ui/Canvas.h"

namespace ringside {

enum class XGestureType {
    None,
    /// A swipe.
    Slip,
    /// A pinch or a spread.
    Flexible,
    Down,
    Up,
    Move,
    Click,
    Hold,
    ForceTouch,
    /// The release after a `Hold`.
    HoldOff,
    /// For listeners: every gesture.
    All,
};

/// Each `XGesture` has one, which it fills anew for every gesture. Positions are screen pixels.
class XGestureEvent : public Object {
public:
    static void Describe(Class<XGestureEvent>& c);

    XGestureType type = XGestureType::None;
    Vector2 startPosition, endPosition;
    /// Seconds since the gesture began.
    float timeLength = 0;
    /// The last change of a pinch, in tens of pixels; positive for a spread.
    float flexDelta = 0;
    /// The topmost UI element under `endPosition`.
    Ref<SceneObject> rayCast;
};

/// Turns touches into gestures, for the listeners in whose area each began. A UI element under the finger swallows the
/// gesture, unless it has the name of this component's object.
class XGesture : public Component {
public:
    using XGestureCallback = Delegate<void(Ref<XGestureEvent>)>;

    static void Describe(Class<XGesture>& c);

    /// The area is the box collider on the rectangle's object, which `boxFlag` sizes to the rectangle. Ids count
    /// from 1.
    int Register(UiRect& rectTrans, XGestureType type, bool boxFlag, XGestureCallback callback);
    void UnRegister(int listenerID) { _listeners.RemoveTicket(listenerID); }
    void Create(const Ref<Camera>& camera, float distance);
    /// True stops UI elements from swallowing gestures.
    void CloseIgnore(bool closed) { _closeIgnore = closed; }

    Ref<SceneObject> GetRaycast(const Vector3& position) { return Canvases::Raycast(position); }
    bool CheckInRect(const Ref<BoxCollider>& box, const Vector3& point) const;

    /// False when the gesture is swallowed, or is none.
    bool Dispatch(XGestureType type, const Vector3& start, const Vector3& end, float startTime);
    /// Of the mouse.
    bool Dispatch(XGestureType type) { return Dispatch(type, _press.start, _mousePosition, _press.startTime); }
    bool Dispatch(XGestureType type, const Touch& touch);

    /// Runs each frame. False without touches, and during a force touch.
    bool UpdateTouch();
    /// Runs only when the scripts call it.
    void UpdateMouse();

    /// Seconds until a resting finger is a `Hold`.
    float maxDurationTime = 0.3f;
    /// Those of the first scene, unless they are set.
    Ref<Camera> _camera;
    Ref<Canvas> _canvas;

private:
    struct XGestureListener {
        Ref<BoxCollider> box;
        XGestureType type = XGestureType::None;
        XGestureCallback callback;

        template <class Visit>
        void ForEachReference(const Visit& visit) const {
            if (box) visit(box.Get());
            if (callback) visit(callback.GetTarget().Get());
        }
    };

    struct Finger {
        Vector2 start;
        float downTime = 0;
        bool holds = false;
    };

    struct MousePress {
        bool isDown = false;
        Vector3 start;
        float startTime = 0;
        float duration = 0;
        bool holds = false;
    };

    void Awake() override;
    void Update() override { UpdateTouch(); }
    void OnDisable() override { _forceFinger.reset(); }

    bool IsSwallowed(Vector2 position) const;
    bool BeginForceTouch(const Touch& touch);
    void Follow(const Touch& touch);
    void Release(const Touch& touch);
    void UpdatePinch(const Touch& first, const Touch& second);
    void ReleaseMouse();

    /// A listener's ticket is its id.
    SafeList<XGestureListener> _listeners;
    Ref<XGestureEvent> _gestureEvent = New<XGestureEvent>();
    Ref<Camera> _uiCamera;
    float _uiPlaneDistance = 0;
    bool _closeIgnore = false;

    /// By finger id.
    std::map<int, Finger> _fingers;
    /// The finger of a force touch, until it lifts.
    std::optional<int> _forceFinger;
    /// Between the first two fingers; 0 while there is no pinch.
    float _lastDistance = 0;
    float _flexDelta = 0;

    Vector3 _mousePosition;
    MousePress _press;
    Ref<SceneObject> downTarget;
};

}  // namespace ringside
