#pragma once

#include "engine/animation/Animator.h"
#include "engine/ui/UiGroup.h"

namespace ringside {

class ScrollPool;

/// The component on each card of a `ScrollPool`.
class ScrollPoolObj : public UiComponent {
public:
    static void Describe(Class<ScrollPoolObj>& c);

    void BindScrollPool(const Ref<ScrollPool>& scrollPool) { sp = scrollPool; }
    /// The view index at which the card was last shown; -1 for never.
    int GetIdx() const { return index; }
    void ResetIdx(int idx) { index = idx; }

    /// Holds the card's animator at that moment of a state.
    void SetAnimationProgress(std::string_view cellAnimTarget, float normalizedTime);
    void ResetAnimtor(std::string_view cellAnimTarget);

    Ref<UiGroup> GetCanvasGroup();
    /// A hidden card stays active and where it is, and lets fingers through.
    void SetShown(bool shown);

    void OnRectResized() override;

private:
    void Awake() override { animator = GetSceneObject().GetComponent<Animator>(); }

    Ref<ScrollPool> sp;
    int index = -1;
    Ref<Animator> animator;
    Ref<UiGroup> csg;
};

/// Remembers the last drag that began on the scroll view beside it.
class ScrollRectHelper : public UiComponent {
public:
    static void Describe(Class<ScrollRectHelper>& c);

    void OnBeginDrag(const Ref<UiPointerEvent>& eventData) { pData = eventData; }

private:
    bool Takes(UiEventType type) const override { return type == UiEventType::BeginDrag; }
    void OnPointerEvent(UiEventType, UiPointerEvent& event) override { OnBeginDrag(event); }

    Ref<UiPointerEvent> pData;
};

}  // namespace ringside
