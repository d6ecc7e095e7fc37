/*
 * Turns pointer events into a control's look and its use. UiControl::OnPointerEvent keeps the
 * pressed and hovered flags, has ShowState tint the graphic, and hands the event to OnUse while
 * the control is interactable. Button, Toggle and Slider act there, and the latter two go through
 * their public setters, so listeners hear of changes by finger and by code alike.
 */
#include "engine/ui/UiControl.h"

namespace ringside {

void UiControl::Describe(Class<UiControl>& c) {
    c.Base<UiComponent>()
        .Property("interactable", &UiControl::IsInteractable, &UiControl::SetInteractable)
        .Field("targetGraphic", &UiControl::targetGraphic)
        .Field("pressedTint", &UiControl::pressedTint);
}

void UiControl::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (IsActiveAndEnabled()) ShowState();
}

void UiControl::OnDisable() {
    // OnEnable shows these flags again, so without the reset a control disabled under a finger
    // would come back looking pressed.
    _pressed = _hovered = false;
    ShowState();
}

bool UiControl::Takes(UiEventType type) const {
    // The comparison relies on PointerEnter to PointerClick being the first values of UiEventType.
    return type <= UiEventType::PointerClick || type == UiEventType::Select;
}

void UiControl::OnPointerEvent(UiEventType type, UiPointerEvent& event) {
    if (type == UiEventType::PointerEnter || type == UiEventType::PointerExit) {
        _hovered = type == UiEventType::PointerEnter;
    } else if (type == UiEventType::PointerDown || type == UiEventType::PointerUp) {
        _pressed = type == UiEventType::PointerDown;
    }
    // The flags and the look are kept up even when not interactable, so a control that becomes
    // interactable under a finger shows the press at once.
    ShowState();
    if (_interactable) OnUse(type, event);
}

void UiControl::ShowState() {
    constexpr Color dimmed = {0.55f, 0.55f, 0.6f, 1};
    if (const auto graphic = targetGraphic ? targetGraphic : GetSceneObject().GetComponent<UiGraphic>()) {
        // A finger that slides off while pressing gives the normal look back. This overwrites any
        // tint that others have set on the graphic.
        graphic->tint = !_interactable ? dimmed : _pressed && _hovered ? pressedTint : Color::White();
    }
}

void Button::Describe(Class<Button>& c) {
    Listeners<>::DescribeIn<&Button::onClick>(c.Base<UiControl>());
}

void Button::OnUse(UiEventType type, UiPointerEvent&) {
    if (type == UiEventType::PointerClick) onClick.Invoke();
}

void Toggle::Describe(Class<Toggle>& c) {
    c.Base<UiControl>().Field("graphic", &Toggle::graphic).Property("isOn", &Toggle::IsOn, &Toggle::SetOn);
    Listeners<bool>::DescribeIn<&Toggle::onValueChanged>(c);
}

void Toggle::SetOn(bool on) {
    // The new value is stored before the listeners run, so one that sets the same value again
    // returns here.
    if (std::exchange(_isOn, on) == on) return;
    if (graphic) graphic->SetEnabled(on);
    Ref(this)->onValueChanged.Invoke(on);
}

void Toggle::OnEnable() {
    UiControl::OnEnable();
    // SetOn returns early for an unchanged value, so a toggle that starts off has its graphic
    // hidden here.
    if (graphic) graphic->SetEnabled(_isOn);
}

void Toggle::OnUse(UiEventType type, UiPointerEvent&) {
    if (type == UiEventType::PointerClick) SetOn(!_isOn);
}

void Slider::Describe(Class<Slider>& c) {
    c.Base<UiControl>()
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Property("value", &Slider::GetValue, &Slider::SetValue);
    Listeners<float>::DescribeIn<&Slider::onValueChanged>(c);
}

void Slider::SetValue(float value) {
    // Clamped before the comparison, so dragging on past an end tells the listeners nothing new.
    value = Clamp01(value);
    if (std::exchange(_value, value) != value) Ref(this)->onValueChanged.Invoke(value);
}

void Slider::Arrange() {
    // SetValue only stores the value; the rectangles follow in the layout step. Only the
    // horizontal anchors change.
    if (fillRect) fillRect->SetAnchorMax({_value, fillRect->GetAnchorMax().y});
    if (handleRect) handleRect->SetAnchorMin({_value, handleRect->GetAnchorMin().y});
    if (handleRect) handleRect->SetAnchorMax({_value, handleRect->GetAnchorMax().y});
}

void Slider::OnUse(UiEventType type, UiPointerEvent& event) {
    if (type != UiEventType::PointerDown && type != UiEventType::Drag) return;
    Ref<UiRect> track = handleRect ? Cast<UiRect>(handleRect->GetParent()) : nullptr;
    if (!track) track = GetUiRect();
    if (const auto point = track->ScreenToLocal(event.position)) {
        // With a track from -100 and 200 wide, a finger at 50 gives 150 / 200 = 0.75.
        SetValue((point->x - track->GetRect().x) / track->GetRect().width);
    }
}

}  // namespace ringside
