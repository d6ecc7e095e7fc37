#pragma once

#include "engine/ui/UiEvent.h"
#include "engine/ui/UiRect.h"

namespace ringside {

/// A component that takes part in a canvas's layout or events, while it is enabled.
class UiComponent : public Component {
public:
    static void Describe(Class<UiComponent>& c) { c.Base<Component>(); }

    /// Throws when the object has a plain transform.
    UiRect& GetUiRect() const { return UiRect::Of(GetSceneObject()); }

    /// An event goes to the nearest object, from the one that was hit upwards, with a component that takes its type.
    virtual bool Takes(UiEventType /*type*/) const { return false; }
    virtual void OnPointerEvent(UiEventType /*type*/, UiPointerEvent& /*event*/) {}
    virtual void OnSelectionEvent(UiEventType /*type*/, UiEvent& /*event*/) {}

    /// The object's rectangle has a new size, and so have those below it.
    virtual void OnRectResized() {}
    /// The layout step: children before their parent, and an object's components in their order.
    virtual void Arrange() {}
    /// The size along axis 0 or 1 that would just hold what the component shows.
    virtual std::optional<float> GetPreferredSize(int /*axis*/) { return std::nullopt; }

protected:
    UiComponent() = default;
};

/// The component as a `T`; null when it is none, or is not active and enabled.
template <class T>
T* RunningAs(const Ref<Component>& component) {
    Component* found = component.Get();
    return found->IsActiveAndEnabled() && found->GetClass().IsA(ClassOf<T>()) ? static_cast<T*>(found) : nullptr;
}

}  // namespace ringside
