/*
 * Moves a content rectangle within its parent by finger, and lets it glide or spring back after
 * release. Pointer events set _finger, _fingerPlace and _grip, and each drag event places the
 * content at once through FollowFinger. LateUpdate then either measures the finger's speed into
 * velocity or, when no finger holds the content, lets Glide use that velocity up. Both take their
 * limits from GetRange, which dereferences the viewport, so callers check GetViewport first.
 */
#include "engine/ui/ScrollView.h"

namespace ringside {
namespace {

/// Slower than this many units a second is standing still.
constexpr float restSpeed = 1;

/// How far the content follows a pull beyond its end: ever less, and never a whole view.
float Stretched(float pull, float viewSize) {
    // In a view of 400, a pull of 100 moves the content 100 / 2.25, about 44.4.
    return viewSize > 0 ? pull / (2 + std::abs(pull) / viewSize) : 0;
}

/// The pull that `Stretched` turns into `stretch`.
float PullFor(float stretch, float viewSize) {
    // The floor of 0.01 keeps the divisor above zero when the stretch reaches the view's size.
    return viewSize > 0 ? 2 * stretch / std::max(1 - std::abs(stretch) / viewSize, 0.01f) : 0;
}

}  // namespace

void ScrollView::Describe(Class<ScrollView>& c) {
    c.Base<UiComponent>()
        .Field("content", &ScrollView::content)
        .Field("horizontal", &ScrollView::horizontal)
        .Field("vertical", &ScrollView::vertical)
        .Field("movement", &ScrollView::movement)
        .Field("elasticity", &ScrollView::elasticity)
        .Field("inertia", &ScrollView::inertia)
        .Field("decelerationRate", &ScrollView::decelerationRate)
        .Field("velocity", &ScrollView::velocity, Access::ScriptOnly)
        .PlainProperty("dragging", &ScrollView::IsDragging)
        .Property("normalizedPosition", &ScrollView::GetNormalizedPosition, &ScrollView::SetNormalizedPosition,
                  Access::ScriptOnly);
    Listeners<Vector2>::DescribeIn<&ScrollView::onValueChanged>(c);
}

Vector2 ScrollView::GetNormalizedPosition() const {
    if (!GetViewport()) return {};
    const auto [min, max] = GetRange();
    // The content moves from max down to min as the result goes from 0 to 1: with max 0, min -600
    // and the content at -150, it is 150 / 600 = 0.25. An axis without travel gives 0.
    const Vector2 travel = max - min, travelled = max - content->GetAnchoredPosition();
    return {travel.x > 0 ? travelled.x / travel.x : 0, travel.y > 0 ? travelled.y / travel.y : 0};
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
    if (!GetViewport()) return;
    const auto [min, max] = GetRange();
    velocity = {};
    Reposition(glm::mix(max, min, Vector2(Clamp01(position.x), Clamp01(position.y))));
}

void ScrollView::Reposition(Vector2 anchoredPosition) {
    if (!content) return;
    // Shifting _lastPosition by the same step keeps LateUpdate from taking the jump for finger
    // speed. This has to read the old position, so it comes before the content is moved.
    _lastPosition += anchoredPosition - content->GetAnchoredPosition();
    _grip = anchoredPosition - _fingerPlace;
    content->SetAnchoredPosition(anchoredPosition);
}

void ScrollView::LateUpdate() {
    const Ref<UiRect> viewport = GetViewport();
    if (!viewport) return;

    // A list scrolls while the game is paused, too.
    const float seconds = std::min(Clock::RealDeltaTime(), Clock::maxDeltaTime);
    // The sum is infinite or NaN as soon as one part is, so one test covers both axes.
    if (!std::isfinite(velocity.x + velocity.y)) velocity = {};
    if (!_finger) {
        Glide(seconds);
    } else if (seconds > 0) {
        const Vector2 latest = (content->GetAnchoredPosition() - _lastPosition) / seconds;
        // The old velocity keeps a share of exp(-20 * seconds), about 0.72 at 60 frames a second,
        // so a single uneven frame does not decide the glide.
        velocity = glm::mix(latest, velocity, std::exp(-20 * seconds));
    }
    _lastPosition = content->GetAnchoredPosition();

    const std::array state = {_lastPosition, content->GetRect().Size(), viewport->GetRect().Size()};
    // _reported is replaced before the listeners run, so a move that a listener makes is reported
    // in the next frame.
    if (std::exchange(_reported, state) != state) onValueChanged.Invoke(GetNormalizedPosition());
}

void ScrollView::OnDisable() {
    _finger.reset();
    velocity = {};
}

bool ScrollView::Takes(UiEventType type) const {
    // Relies on the order of UiEventType, where the four drag events stand together.
    return type >= UiEventType::PrepareDrag && type <= UiEventType::EndDrag;
}

void ScrollView::OnPointerEvent(UiEventType type, UiPointerEvent& event) {
    if (_finger && _finger != event.pointerId) return;
    if (type == UiEventType::PrepareDrag) velocity = {};
    // Comes before the viewport is looked up, so that a drag ends even if the content is gone by
    // then.
    if (type == UiEventType::EndDrag) _finger.reset();

    const Ref<UiRect> viewport = GetViewport();
    const auto place = viewport ? viewport->ScreenToLocal(event.position) : std::nullopt;
    if (!place) return;
    _fingerPlace = *place;

    if (type == UiEventType::BeginDrag) {
        _finger = event.pointerId;
        // Content that is caught while it springs back stays where it is.
        const Vector2 position = content->GetAnchoredPosition(), inside = GetRange().Clamp(position);
        const Vector2 view = viewport->GetRect().Size();
        // In a view of 400, content 44.4 beyond its end gives a pull of 100, which FollowFinger
        // stretches to 44.4 again.
        const Vector2 pull(PullFor(position.x - inside.x, view.x), PullFor(position.y - inside.y, view.y));
        _grip = (movement == Movement::Elastic ? inside + pull : position) - _fingerPlace;
    } else if (type == UiEventType::Drag && _finger) {
        FollowFinger();
    }
}

ScrollView::Range ScrollView::GetRange() const {
    const Rect view = GetViewport()->GetRect();
    const Vector2 size = glm::max(content->GetRect().Size() * Vector2(content->GetLocalScale()), view.Size());
    const Vector2 anchor = glm::mix(content->GetAnchorMin(), content->GetAnchorMax(), content->GetPivot());
    // At max the content's low edge lies on the view's, at min its high edge does. With a view of
    // 400, content of 1000, and pivot and anchor at 1, max is 600 and min 0. Smaller content
    // counts as large as the view, so both are equal.
    const Vector2 max = size * content->GetPivot() - view.Size() * anchor;
    return {max - (size - view.Size()), max};
}

void ScrollView::FollowFinger() {
    const Vector2 wanted = _fingerPlace + _grip, inside = GetRange().Clamp(wanted);
    Vector2 position = content->GetAnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        if (!Scrolls(axis)) continue;
        position[axis] = movement == Movement::Unrestricted ? wanted[axis] : inside[axis];
        if (movement == Movement::Elastic) {
            position[axis] += Stretched(wanted[axis] - inside[axis], GetViewport()->GetRect().Size()[axis]);
        }
    }
    content->SetAnchoredPosition(position);
}

void ScrollView::Glide(float seconds) {
    const Range range = GetRange();
    Vector2 position = content->GetAnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        float &place = position[axis], &speed = velocity[axis];
        const float inside = range.Clamp(position)[axis];
        if (!Scrolls(axis)) {
            speed = 0;
        } else if (movement == Movement::Elastic && place != inside) {
            // A critically damped spring, solved exactly, so that it is steady at any frame rate.
            const float rate = 2 / (elasticity > 1e-3f ? std::min(elasticity, 1e3f) : 1e-3f);
            const float push = (speed + rate * (place - inside)) * seconds, decay = std::exp(-rate * seconds);
            // With elasticity 0.1 the rate is 20. From a stretch of 100 at rest, 0.05 seconds give
            // a push of 100 and a decay of 0.37, so about 74 remain.
            const float stretch = (place - inside + push) * decay;
            speed = (speed - rate * push) * decay;
            const bool rests = std::abs(stretch) < 0.1f && std::abs(speed) < 10 * restSpeed;
            // Landing exactly on the limit ends the spring, since the next frame finds place equal
            // to inside.
            place = rests ? inside : inside + stretch;
            if (rests) speed = 0;
        } else {
            // The power makes the loss independent of the frame rate: at 0.135, half a second
            // leaves about 0.37 of the speed.
            speed *= inertia ? std::pow(Clamp01(decelerationRate), seconds) : 0;
            if (std::abs(speed) < restSpeed) speed = 0;
            place += speed * seconds;
            // place refers into position, so this clamps the value just moved. Elastic content may
            // overshoot here, and the spring takes it from the next frame on.
            if (movement == Movement::Clamped && place != range.Clamp(position)[axis]) {
                place = range.Clamp(position)[axis];
                speed = 0;
            }
        }
    }
    content->SetAnchoredPosition(position);
}

}  // namespace ringside
