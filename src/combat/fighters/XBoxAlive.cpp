/*
 * Copies attach points, footstep audio and crouch height from the fighter component on the same
 * object, so they can be read from here.
 */
#include "combat/fighters/XBoxAlive.h"

#include "combat/fighters/XBoxComponent.h"

namespace ringside {

void XBoxAlive::Describe(Class<XBoxAlive>& c) {
    c.Base<Component>()
        .Field("nogPoint", &XBoxAlive::nogPoint)
        .Field("camSkillReaction", &XBoxAlive::camSkillReaction)
        .Field("footstepFallAudio", &XBoxAlive::footstepFallAudio)
        .Field("SquatHeight", &XBoxAlive::SquatHeight)
        .Method<&XBoxAlive::GenerateBoneNogPoint>("GenerateBoneNogPoint");
}

void XBoxAlive::GenerateBoneNogPoint() {
    const auto fighter = GetSceneObject().GetComponent<XBoxComponent>();
    if (!fighter) return;
    // The set is shared, not duplicated; a fighter that generates its points anew gets another
    // object, and this one keeps the old.
    nogPoint = fighter->NogPoint;
    footstepFallAudio = fighter->FootstepFallAudio();
    SquatHeight = fighter->SquatHeight();
}

}  // namespace ringside
