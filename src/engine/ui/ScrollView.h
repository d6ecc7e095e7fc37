#pragma once

#include "engine/ui/Listeners.h"
#include "engine/ui/UiComponent.h"

namespace ringside {

/// Lets a finger drag `content` within that rectangle's parent, the viewport, and lets it glide on afterwards.
/// Content that is smaller than the viewport lies in it as its pivot says.
class ScrollView : public UiComponent {
public:
    enum class Movement {
        Unrestricted,
        /// The content can be pulled beyond its ends, and springs back.
        Elastic,
        Clamped,
    };

    static void Describe(Class<ScrollView>& c);

    /// From (0, 0), with the content's bottom left in view, to (1, 1) with its top right.
    Vector2 GetNormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);

    bool IsDragging() const { return _finger.has_value(); }
    /// Moves the content to another place that shows the same: a drag goes on from there, and so does a glide.
    void Reposition(Vector2 anchoredPosition);

    Ref<UiRect> content;
    bool horizontal = true;
    bool vertical = true;
    Movement movement = Movement::Elastic;
    /// About how many seconds the spring takes.
    float elasticity = 0.1f;
    bool inertia = true;
    /// The share of a glide's speed that is left after a second.
    float decelerationRate = 0.135f;
    /// Units a second.
    Vector2 velocity;

    /// Told the normalised position in the late update of each frame in which the content has moved or a size changed.
    Listeners<Vector2> onValueChanged;

private:
    /// The anchored positions between which the content leaves no gap.
    struct Range {
        Vector2 min, max;

        Vector2 Clamp(Vector2 position) const { return glm::min(glm::max(position, min), max); }
    };

    void LateUpdate() override;
    void OnDisable() override;
    bool Takes(UiEventType type) const override;
    void OnPointerEvent(UiEventType type, UiPointerEvent& event) override;

    /// Empty while there is nothing to scroll.
    Ref<UiRect> GetViewport() const { return content ? Cast<UiRect>(content->GetParent()) : nullptr; }
    Range GetRange() const;
    bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
    void FollowFinger();
    void Glide(float seconds);

    std::optional<int> _finger;
    /// In the viewport's space: where the finger is, and how far the content is from it when nothing holds it back.
    Vector2 _fingerPlace, _grip;
    Vector2 _lastPosition;
    /// The content's position and size and the viewport's size, as the listeners last heard of them.
    std::array<Vector2, 3> _reported;
};

}  // namespace ringside
