/*
 * Each update first retires tap effects that have run out, then reads touches on Android and iOS
 * or the mouse elsewhere. A press takes an object from `pool`, or copies the sample when none is
 * left there, and queues it in `activatedFXList`; expiry moves it back. The hold effect stays
 * outside this cycle: it is made ahead of need and destroyed when the pointer lifts. Both kinds
 * become visible through `Show`, which converts the screen point, attaches the object to the
 * container and activates it.
 */
#include "effects/screen/XScreenEffectPlay.h"

#include "engine/device/DeviceProfile.h"
#include "engine/device/Input.h"
#include "engine/scene/Instantiate.h"

namespace ringside {

void XScreenEffectPlay::Describe(Class<XScreenEffectPlay>& c) {
    using Self = XScreenEffectPlay;
    c.Base<Component>()
        .Field("holdEffect", &Self::holdEffect)
        .Field("fxSample", &Self::fxSample)
        .Field("fxLifeTime", &Self::fxLifeTime)
        .Field("fxContainer", &Self::fxContainer)
        .Field("fxRenderCamera", &Self::fxRenderCamera)
        .Field("screenClick", &Self::screenClick, Access::WriteOnly)
        .Holds(&Self::pool, &Self::activatedFXList, &Self::_holdEffectIns);
}

void XScreenEffectPlay::Awake() {
    if (!fxRenderCamera) {
        const Ref<SceneObject> holder = SceneObject::Find("UICamera");
        fxRenderCamera = holder ? holder->GetComponent<Camera>() : nullptr;
    }
    if (!fxRenderCamera) Log::Error("XScreenEffectPlay on {} has no camera and is disabled", GetSceneObject().name);
    if (!fxRenderCamera || !fxSample) return SetEnabled(false);

    fxSample->GetTransform().SetLocalScale(Vector3(1));
    fxSample->SetActive(false);
    CreateHold();
}

void XScreenEffectPlay::Update() {
    ParkExpired();
    const Platform platform = DeviceProfile::Current().platform;
    if (platform == Platform::Android || platform == Platform::iOS) {
        FollowTouches();
    } else {
        FollowMouse();
    }
}

void XScreenEffectPlay::ParkExpired() {
    // Presses append with the current time and share one lifetime, so the front expires first and
    // the loop may stop at the first that is still fresh. With a lifetime of 1, an effect started
    // at 5.0 still plays at 6.0 and is parked at the first update after that.
    while (!activatedFXList.empty() && Clock::Time() - activatedFXList.front().startTime > fxLifeTime) {
        const Ref<SceneObject> effect = pool.emplace_back(activatedFXList.front().object);
        activatedFXList.pop_front();
        // A reference whose object is gone is parked as well; `Press` discards it later.
        if (effect) effect->SetActive(false);
    }
}

void XScreenEffectPlay::FollowTouches() {
    for (const Touch& touch : Input::GetTouches()) {
        if (touch.phase == TouchPhase::Began) Press(touch.position);
        // The hold effect stays inactive after a touch begins and first appears when that touch
        // moves.
        if (touch.phase == TouchPhase::Moved) Show(_holdEffectIns, touch.position);
        if (touch.phase == TouchPhase::Ended) Lift();
    }
}

void XScreenEffectPlay::FollowMouse() {
    if (Input::WasMousePressed()) Press(Input::GetMousePosition());
    // Press comes before release, so a click that starts and ends within one frame still plays its
    // tap effect. `Lift` clears `_pressed`, which keeps the next line from showing anything.
    if (Input::WasMouseReleased()) Lift();
    if (_pressed) Show(_holdEffectIns, Input::GetMousePosition());
}

void XScreenEffectPlay::Press(Vector2 screen) {
    _pressed = true;
    Ref<SceneObject> effect;
    // The pop runs after each look at the front, so dead references are dropped and the one taken
    // leaves the pool too. From {dead, A, B} this takes A and leaves {B}.
    for (; !effect && !pool.empty(); pool.pop_front()) effect = pool.front();
    if (!effect && fxSample) effect = InstantiateInactive(*fxSample);
    if (effect) {
        effect->name = fmt::format("{}", Clock::Time());
        activatedFXList.push_back({effect, Clock::Time()});
        Show(effect, screen);
    }
    CreateHold();
}

void XScreenEffectPlay::Lift() {
    _pressed = false;
    // Emptying the field lets the next `CreateHold` make a new one, as it does nothing while one
    // is set.
    Destroy(std::exchange(_holdEffectIns, nullptr));
    screenClick.Try();
}

void XScreenEffectPlay::CreateHold() {
    if (!holdEffect || _holdEffectIns) return;
    _holdEffectIns = InstantiateInactive(*holdEffect);
    // Under this object until it is shown, so that it goes with it.
    _holdEffectIns->GetTransform().SetParent(GetTransform(), false);
}

std::optional<Vector2> XScreenEffectPlay::ToContainer(Vector2 screen) const {
    if (!fxRenderCamera || !fxContainer) return std::nullopt;
    // The camera's ray through the point, met with the container's plane.
    const Vector3 near = fxRenderCamera->ScreenToWorldPoint({screen, fxRenderCamera->nearClipPlane});
    // Two points one unit of depth apart give the ray's direction, which works for a perspective
    // and an orthographic camera alike.
    const Vector3 way = fxRenderCamera->ScreenToWorldPoint({screen, fxRenderCamera->nearClipPlane + 1}) - near;
    const Vector3 normal = fxContainer->GetForward();
    const float approach = glm::dot(way, normal);
    // A ray parallel to the container's plane never meets it, and the division below would blow
    // up.
    if (std::abs(approach) < 1e-6f) return std::nullopt;
    // With `near` at the origin, `way` (0, 0, 1) and a container at z = 10 facing along z, the
    // factor is 10 / 1 and the point met is (0, 0, 10).
    const Vector3 met = near + way * (glm::dot(fxContainer->GetPosition() - near, normal) / approach);
    const Vector2 local(fxContainer->InverseTransformPoint(met));
    return std::isfinite(local.x) && std::isfinite(local.y) ? std::optional(local) : std::nullopt;
}

void XScreenEffectPlay::Show(const Ref<SceneObject>& effect, Vector2 screen) {
    if (!effect || !fxContainer) return;
    // A point that cannot be projected puts the effect at the container's origin.
    const Vector2 local = ToContainer(screen).value_or(Vector2());
    Transform& transform = effect->GetTransform();
    if (transform.GetParent() != fxContainer) transform.SetParent(fxContainer, false);
    if (UiRect* rect = UiRect::From(transform)) {
        rect->SetAnchoredPosition3D({local, 0});
    } else {
        transform.SetLocalPosition({local, 0});
    }
    transform.SetLocalScale(Vector3(1));
    effect->SetActive(true);
}

}  // namespace ringside
