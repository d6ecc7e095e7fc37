/*
 * Gives a card its visibility, its animation pose and a way to report a new size. The owning list
 * binds itself and sets the view index; a resize then goes back to that list with the index.
 * Showing and hiding work through the card's UiGroup, so the object itself need not be switched
 * off.
 */
#include "ui/scroll/ScrollPoolObj.h"

#include "ui/scroll/ScrollPool.h"

namespace ringside {

void ScrollPoolObj::Describe(Class<ScrollPoolObj>& c) {
    c.Base<UiComponent>()
        .Method<&ScrollPoolObj::BindScrollPool>("BindScrollPool")
        .PlainMethod<&ScrollPoolObj::ResetIdx>("ResetIdx")
        .PlainMethod<&ScrollPoolObj::GetIdx>("GetIdx")
        .Method<&ScrollPoolObj::SetAnimationProgress>("SetAnimationProgress")
        .Method<&ScrollPoolObj::ResetAnimtor>("ResetAnimtor")
        .Property("canvasGroup", &ScrollPoolObj::GetCanvasGroup)
        .Holds(&ScrollPoolObj::sp, &ScrollPoolObj::animator, &ScrollPoolObj::csg);
}

// Speed 0 comes first, so that the animator stays at the given moment instead of playing on from
// it.
void ScrollPoolObj::SetAnimationProgress(std::string_view cellAnimTarget, float normalizedTime) {
    const Ref<Animator> held = animator;
    if (!held || !held->IsActiveAndEnabled()) return;
    held->SetSpeed(0);
    held->Play(cellAnimTarget, normalizedTime);
    held->Advance(Clock::DeltaTime());
}

// Leaves the animator frozen at the beginning of the state, so that a card used again does not
// start from the pose of its last item.
void ScrollPoolObj::ResetAnimtor(std::string_view cellAnimTarget) {
    if (!animator || !animator->IsEnabled()) return;
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    animator->SetSpeed(0);
    animator->Play(cellAnimTarget, 0);
}

// A group that was not found is looked for again on the next call, so one added later is still
// picked up.
Ref<UiGroup> ScrollPoolObj::GetCanvasGroup() {
    if (!csg) csg = GetSceneObject().GetComponent<UiGroup>();
    return csg;
}

void ScrollPoolObj::SetShown(bool shown) {
    if (const Ref<UiGroup> group = GetCanvasGroup()) {
        group->SetAlpha(shown ? 1 : 0);
        group->blocksRaycasts = shown;
    }
}

void ScrollPoolObj::OnRectResized() {
    // The index is -1 until the list first places the card, and sizes set before that concern no
    // item.
    if (const Ref<ScrollPool> owner = sp; owner && index != -1) owner->OnObjSizeChanged(index);
}

void ScrollRectHelper::Describe(Class<ScrollRectHelper>& c) {
    // Scripts see pData under the name pDataOnDrag and can only read it.
    c.Base<UiComponent>()
        .Method<&ScrollRectHelper::OnBeginDrag>("OnBeginDrag")
        .Field("pDataOnDrag", &ScrollRectHelper::pData, Access::ReadOnly);
}

}  // namespace ringside
