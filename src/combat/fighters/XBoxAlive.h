#pragma once

#include "combat/fighters/XActorComponent.h"

namespace ringside {

/// Keeps a fighter's attach points and crouch data on an object that is no longer a live fighter.
class XBoxAlive : public Component {
public:
    static void Describe(Class<XBoxAlive>& c);

    /// Takes them from the fighter on this object, if there is one.
    void GenerateBoneNogPoint();

    Ref<XActorComponent::BoneNogPoint> nogPoint;
    Ref<AnimationClip> camSkillReaction;
    Ref<SceneObject> footstepFallAudio;
    float SquatHeight = 1.2f;
};

/// Marks an object whose boxes are of interest when debugging.
class XBoxDebug : public Component {
public:
    static void Describe(Class<XBoxDebug>& c) { c.Base<Component>(); }
};

}  // namespace ringside
