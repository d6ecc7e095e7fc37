#pragma once

#include "combat/bullets/XBulletComponent.h"

namespace ringside {

/// A bullet that can also hit other flying props, and play two further effects where it is.
class XEffectFlyProp : public XBulletComponent {
public:
    static void Describe(Class<XEffectFlyProp>& c);

    /// The props that this one can hit, as of their present shots. It never hits itself.
    void RefreshFlyPropsInScene(const std::optional<std::vector<Ref<XEffectFlyProp>>>& flies);
    void PlayOffsetEffect() { PlayHere(OffsetEffectPrefab); }
    void PlayPacManEffect() { PlayHere(PacManEffectPrefab); }

    bool CallHitDetection(const Targets& transList) override;
    bool HitDetection() override;

    Ref<SceneObject> OffsetEffectPrefab;
    Ref<SceneObject> PacManEffectPrefab;

private:
    void PlayHere(const Ref<SceneObject>& prefab);
    /// Hits the other props that `touches` accepts, until one ends the shot.
    bool HitOtherProps(const std::function<bool(const Ref<Transform>&)>& touches);

    /// Their fly effects.
    Targets _fliesTransInScene;
};

}  // namespace ringside
