/*
 * Arranges rectangles by what they contain. A stack lines up its children along one axis, and a
 * fitter gives its own rectangle a preferred length, which a stack on the same object reports
 * through GetPreferredSize. Both work from the sizes found at the call, so children have to be
 * arranged before their parents.
 */
#include "engine/ui/UiLayout.h"

namespace ringside {

void UiSizeFitter::Describe(Class<UiSizeFitter>& c) {
    c.Base<UiComponent>().Field("horizontal", &UiSizeFitter::horizontal).Field("vertical", &UiSizeFitter::vertical);
}

void UiSizeFitter::Arrange() {
    // The width comes first, since a text's height depends on it.
    for (int axis = 0; axis < 2 && IsAlive(); ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        std::optional<float> size;
        for (const Ref<Component>& component : GetSceneObject().GetComponents()) {
            // An empty optional compares below any number, so the largest preference wins and a
            // component without one changes nothing.
            if (auto* shown = RunningAs<UiComponent>(component)) size = std::max(size, shown->GetPreferredSize(axis));
        }
        // This can run resize callbacks that destroy the fitter, hence the IsAlive check before
        // the second axis.
        if (size) GetUiRect().SetSize(axis, *size);
    }
}

void UiStack::Describe(Class<UiStack>& c) {
    c.Base<UiComponent>()
        .Field("horizontal", &UiStack::horizontal)
        .Field("spacing", &UiStack::spacing)
        .Field("padding", &UiStack::padding);
}

void UiStack::Arrange() {
    const int axis = horizontal ? 0 : 1;
    const auto with = [axis](Vector2 vector, float value) {
        vector[axis] = value;
        return vector;
    };

    float offset = padding;
    for (const Ref<UiRect>& item : GetItems()) {
        // Each setter may run callbacks that destroy the item, so it is tested again before every
        // use.
        if (item) item->SetAnchorMin(with(item->GetAnchorMin(), horizontal ? 0 : 1));
        if (item) item->SetAnchorMax(with(item->GetAnchorMax(), horizontal ? 0 : 1));
        if (!item) continue;
        const Rect& rect = item->GetRect();
        // An item's rectangle is relative to its pivot. One 40 high with a centred pivot has
        // Max().y = 20, so at offset 10 the pivot goes to -30 and the top edge to -10.
        const float place = horizontal ? offset - rect.x : -offset - rect.Max().y;
        item->SetAnchoredPosition(with(item->GetAnchoredPosition(), place));
        offset += rect.Size()[axis] + spacing;
    }
}

std::optional<float> UiStack::GetPreferredSize(int axis) {
    if (axis != (horizontal ? 0 : 1)) return std::nullopt;
    float length = 0;
    for (const Ref<UiRect>& item : GetItems()) length += item->GetRect().Size()[axis] + spacing;
    // The loop adds one spacing too many. Three items of 20 with spacing 5 and padding 10 give 75
    // - 5 + 20 = 90; with no items, -5 is raised to 0.
    return std::max(length - spacing, 0.f) + 2 * padding;
}

std::vector<Ref<UiRect>> UiStack::GetItems() const {
    std::vector<Ref<UiRect>> items;
    for (const Ref<Transform>& child : GetTransform().GetChildren()) {
        UiRect* rect = UiRect::From(*child);
        if (rect && rect->GetSceneObject().IsActiveSelf()) items.emplace_back(rect);
    }
    return items;
}

}  // namespace ringside
