/*
 * Lets one finger own the stick, moves the knob to it or to the circle's rim, and reports one of
 * nine states when that changes. Start finds the parts and has Refresh measure the rest position
 * and the radius, on which UpdateTouch then relies. Distances and directions are worked out in
 * screen pixels, while area tests and the knob's placement use world points at the canvas's
 * distance.
 */
#include "ui/input/XJoystick.h"

#include "engine/ui/Canvas.h"
#include "ui/input/UiPlane.h"

namespace ringside {
namespace {

constexpr double EPS = 1e-5;
constexpr float offSegment = 65536;

// Up to a quarter of the radius counts as the centre. Beyond it the angle, rounded to steps of 45
// degrees, picks the entry, and adding 8 keeps negative steps in range: straight down is step -2,
// so index 6, `DOWN`.
XJoyStickStatus StatusOf(Vector2 offset, double radius) {
    using enum XJoyStickStatus;
    constexpr XJoyStickStatus anticlockwise[] = {RIGHT, RIGHT_UP, UP, LEFT_UP, LEFT, LEFT_DOWN, DOWN, RIGHT_DOWN};
    if (!(glm::length(offset) > radius / 4)) return CENTER;
    return anticlockwise[(RoundToInt(std::atan2(offset.y, offset.x) / glm::quarter_pi<float>()) + 8) % 8];
}

}  // namespace

void XJoystick::Describe(Class<XJoystick>& c) {
    c.Base<Component>()
        .Field("cir0", &XJoystick::cir0)
        .Field("circleNormal", &XJoystick::circleNormal)
        .Field("leftBox", &XJoystick::leftBox)
        .Field("rightBox", &XJoystick::rightBox)
        .Field("downBox", &XJoystick::downBox)
        .Field("upBox", &XJoystick::upBox)
        .Field("circleRect", &XJoystick::circleRect)
        .Field("circleNormalRect", &XJoystick::circleNormalRect)
        .Field("uiCamera", &XJoystick::uiCamera)
        .Field("cir1", &XJoystick::cir1)
        .Field("cir2", &XJoystick::cir2)
        .Field("cir3", &XJoystick::cir3)
        .Field("backBox", &XJoystick::backBox)
        .Field("fingerId", &XJoystick::fingerId, Access::ScriptOnly)
        .Field("centerScreenCoord", &XJoystick::centerScreenCoord)
        .Field("dealCallback", &XJoystick::dealCallback, Access::WriteOnly)
        .Method<&XJoystick::Refresh>("Refresh")
        .Method<&XJoystick::UpdateTouch>("UpdateTouch");
}

// `fRadius2` is the radius squared. From (0, 0) to (10, 0) around (0, 0) with 25, the line meets
// the circle at -5, which is off the segment, and at 5, so only `ptInter2` gets a real point, (5,
// 0). When both ends coincide the division gives NaN, and the result is false.
bool XJoystick::LineInterCircle(Vector2 ptStart, Vector2 ptEnd, Vector2 ptCenter, double fRadius2, Vector2& ptInter1,
                                Vector2& ptInter2) {
    ptInter1 = ptInter2 = Vector2(offSegment);
    const glm::dvec2 way(ptEnd - ptStart), toCentre(ptCenter - ptStart);
    const double length = glm::length(way);
    const double nearest = glm::dot(toCentre, way) / length;
    const double discriminant = fRadius2 - glm::dot(toCentre, toCentre) + nearest * nearest;
    if (!(discriminant >= 0)) return false;

    const auto meet = [&](double along, Vector2& point) {
        if (along > -EPS && along - length < EPS) point = ptStart + Vector2(way * (along / length));
    };
    meet(nearest - std::sqrt(discriminant), ptInter1);
    meet(nearest + std::sqrt(discriminant), ptInter2);
    return true;
}

// The knob's present place becomes its rest position, so this must run while the knob rests, with
// `cir0`, `cir1`, `rightBox` and `uiCamera` set.
void XJoystick::Refresh() {
    vCircle = cir0->GetPosition();
    activityR = std::abs(ToScreen(*rightBox).x - ToScreen(*cir1).x);
}

void XJoystick::UpdateTouch() {
    if (!cir0 || !cir1 || !cir3 || !backBox || !uiCamera) return;
    if (circleNormalRect) circleNormalRect->SetAnchoredPosition({});

    XJoyStickStatus status = XJoyStickStatus::CENTER;
    for (const Touch& touch : Input::GetTouches()) {
        // The phase is not asked for beyond having lifted, so a finger that slides into the circle
        // is captured as well.
        if (fingerId == -1 && !touch.IsOver() && cir3->OverlapPoint(ToWorld(touch.position))) fingerId = touch.fingerId;
        if (touch.fingerId != fingerId) continue;
        if (touch.IsOver()) {
            fingerId = -1;
        } else {
            status = Follow(touch.position);
        }
    }
    if (Input::GetTouches().empty()) {
        fingerId = -1;
        RestKnob();
    }
    OnStatusChanged(status);
}

void XJoystick::Start() {
    if (const auto canvas = FindComponent<Canvas>(uiCanvasPath)) planeDistance = canvas->planeDistance;
    if (const auto camera = FindComponent<Camera>(uiCameraPath)) uiCamera = camera;

    const auto find = [&]<class T>(Ref<T>& part, std::string_view name) {
        if (const Ref<Transform> child = GetTransform().Find(name)) part = child->GetSceneObject().GetComponent<T>();
    };
    find(leftBox, "BtnLeft");
    find(rightBox, "BtnRight");
    find(downBox, "BtnDown");
    find(upBox, "BtnUp");
    find(cir0, "Circle0");
    find(circleRect, "Circle0");
    find(cir1, "Circle1");
    find(cir2, "Circle2");
    find(cir3, "Circle3");
    find(circleNormal, "CircleNormal");
    find(circleNormalRect, "CircleNormal");
    find(backBox, "Back");
    Refresh();
}

Vector2 XJoystick::ToScreen(const Component& part) const {
    return uiCamera->WorldToScreenPoint(part.GetTransform().GetPosition());
}

XJoyStickStatus XJoystick::Follow(Vector2 finger) {
    // Leaving the back area does not give up the finger, so the stick resumes when it returns.
    if (!IsInBox(*backBox, ToWorld(finger))) {
        RestKnob();
        return XJoyStickStatus::CENTER;
    }
    const Vector2 offset = finger - ToScreen(*backBox);
    Vector2 knob = finger;
    if (glm::length(offset) >= activityR) {
        const Vector2 centre = ToScreen(*cir1);
        Vector2 behind, rim;
        // The segment starts at the centre, so the first meeting lies behind it and the second is
        // the rim towards the finger. With a radius of 80 and a finger 200 pixels to the right,
        // the knob stops at 80.
        LineInterCircle(centre, finger, centre, activityR * activityR, behind, rim);
        if (rim != Vector2(offSegment)) knob = rim;
    }
    cir0->SetPosition(ToWorld(knob));
    return StatusOf(offset, activityR);
}

void XJoystick::RestKnob() {
    cir0->SetPosition(vCircle);
    if (circleRect) circleRect->SetAnchoredPosition({});
}

void XJoystick::OnStatusChanged(XJoyStickStatus status) {
    // The new status is stored before the call, and the old one decides whether there is a call at
    // all.
    if (std::exchange(preStatus, status) != status) dealCallback(status);
}

}  // namespace ringside
