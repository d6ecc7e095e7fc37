#pragma once

#include "engine/ui/Listeners.h"
#include "engine/ui/UiGraphic.h"

namespace ringside {

/// Something to press. It darkens its graphic under a finger, and dims it while it is not interactable.
class UiControl : public UiComponent {
public:
    static void Describe(Class<UiControl>& c);

    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool interactable);

    /// Without one, the graphic on the control's own object.
    Ref<UiGraphic> targetGraphic;
    Color pressedTint = {0.75f, 0.75f, 0.75f, 1};

protected:
    UiControl() = default;

    void OnEnable() override { ShowState(); }
    void OnDisable() override;
    bool Takes(UiEventType type) const override;
    void OnPointerEvent(UiEventType type, UiPointerEvent& event) override;

    /// Only while the control is interactable.
    virtual void OnUse(UiEventType type, UiPointerEvent& event) = 0;

private:
    void ShowState();

    bool _interactable = true;
    bool _pressed = false;
    bool _hovered = false;
};

class Button : public UiControl {
public:
    static void Describe(Class<Button>& c);

    Listeners<> onClick;

private:
    void OnUse(UiEventType type, UiPointerEvent& event) override;
};

/// A click switches it.
class Toggle : public UiControl {
public:
    static void Describe(Class<Toggle>& c);

    bool IsOn() const { return _isOn; }
    void SetOn(bool on);

    /// Shown while the toggle is on.
    Ref<UiGraphic> graphic;
    /// Told of every change, whoever makes it.
    Listeners<bool> onValueChanged;

private:
    void OnEnable() override;
    void OnUse(UiEventType type, UiPointerEvent& event) override;

    bool _isOn = false;
};

/// A value from 0 at the left to 1 at the right, which a finger sets.
class Slider : public UiControl {
public:
    static void Describe(Class<Slider>& c);

    float GetValue() const { return _value; }
    void SetValue(float value);

    /// The fill is anchored from its parent's left up to the value, and the handle at the value. The handle's parent
    /// is the track.
    Ref<UiRect> fillRect, handleRect;
    /// Told of every change, whoever makes it.
    Listeners<float> onValueChanged;

private:
    void Arrange() override;
    bool Takes(UiEventType type) const override { return type == UiEventType::Drag || UiControl::Takes(type); }
    void OnUse(UiEventType type, UiPointerEvent& event) override;

    float _value = 0;
};

}  // namespace ringside
