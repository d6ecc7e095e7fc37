#pragma once

#include "combat/fighters/XActorComponent.h"

namespace ringside {

/// On an avatar's shadow. It finds its fighter and, with `localPositionY`, tints the shadow's shared material grey.
class XAvatarSolidShadow : public Component {
public:
    static void Describe(Class<XAvatarSolidShadow>& c);

    float groundHeight = 0.02f;
    float heightScale = 0.2f;
    bool localPositionY = false;
    float alpha = 0.5f;
    float scale = 1;
    Ref<Transform> owner;
    Ref<XActorComponent> heroComponent;

protected:
    void Start() override;
};

/// Marks an object from which the avatar counts are inspected.
class XAvatarRefGUI : public Component {
public:
    static void Describe(Class<XAvatarRefGUI>& c) { c.Base<Component>(); }
};

}  // namespace ringside
