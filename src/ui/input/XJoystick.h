#pragma once

#include "engine/device/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Collider.h"
#include "engine/ui/UiRect.h"

namespace ringside {

/// Laid out like a numeric keypad.
enum class XJoyStickStatus { LEFT_DOWN = 1, DOWN, RIGHT_DOWN, LEFT, CENTER, RIGHT, LEFT_UP, UP, RIGHT_UP };

/// The on-screen joystick. Its knob follows one finger, within a circle, for as long as that stays in the back area.
/// It finds its parts among its children by name.
class XJoystick : public Component {
public:
    static void Describe(Class<XJoystick>& c);

    /// Where a segment meets a circle: false when not even its line does. A meeting point that is off the segment is
    /// given as (65536, 65536).
    static bool LineInterCircle(Vector2 ptStart, Vector2 ptEnd, Vector2 ptCenter, double fRadius2, Vector2& ptInter1,
                                Vector2& ptInter2);

    /// Takes the knob's rest position and the radius anew, as is needed after the layout has changed.
    void Refresh();
    /// Runs each frame.
    void UpdateTouch();

    /// "BtnLeft" and so on. The distance to the right one is the radius.
    Ref<Transform> leftBox, rightBox, downBox, upBox;
    /// The knob "Circle0" and the idle image "CircleNormal".
    Ref<Transform> cir0, circleNormal;
    Ref<UiRect> circleRect, circleNormalRect;
    /// "Circle1" marks the centre, and a finger in "Circle3" is captured.
    Ref<CircleCollider2D> cir1, cir2, cir3;
    /// "Back".
    Ref<BoxCollider> backBox;
    Ref<Camera> uiCamera;
    /// -1 for none.
    int fingerId = -1;
    /// Is told each new status. That is `CENTER` without a finger, outside the back area, and near the centre.
    Delegate<void(XJoyStickStatus)> dealCallback;
    /// For the scripts.
    Vector3 centerScreenCoord;

private:
    void Start() override;
    void Update() override { UpdateTouch(); }

    Vector2 ToScreen(const Component& part) const;
    Vector3 ToWorld(Vector2 screen) const { return uiCamera->ScreenToWorldPoint({screen, planeDistance}); }
    XJoyStickStatus Follow(Vector2 finger);
    void RestKnob();
    void OnStatusChanged(XJoyStickStatus status);

    float planeDistance = 100;
    /// The knob's rest position in the world, and how many screen pixels it may travel.
    Vector3 vCircle;
    double activityR = 0;
    XJoyStickStatus preStatus = XJoyStickStatus::CENTER;
};

}  // namespace ringside
