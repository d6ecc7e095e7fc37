#pragma once

#include "engine/ui/UiComponent.h"

namespace ringside {

/// Fades the graphics on and below its object, or lets fingers pass through them.
class UiGroup : public UiComponent {
public:
    static void Describe(Class<UiGroup>& c) {
        c.Base<UiComponent>()
            .Property("alpha", &UiGroup::GetAlpha, &UiGroup::SetAlpha)
            .Field("blocksRaycasts", &UiGroup::blocksRaycasts);
    }

    float GetAlpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = Clamp01(alpha); }

    bool blocksRaycasts = true;

private:
    float _alpha = 1;
};

/// Nothing on or below its object shows, or is hit, outside the upright box that its rectangle takes on the screen.
class UiClip : public UiComponent {
public:
    static void Describe(Class<UiClip>& c) { c.Base<UiComponent>(); }
};

}  // namespace ringside
