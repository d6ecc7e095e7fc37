/*
 * Extends a bullet's hit tests to the fly effects of other props, and spawns extra effects at its
 * own. `RefreshFlyPropsInScene` stores the transforms to test against, and until it is called
 * there are none. Both detection overrides run the base test first and turn to the props only if
 * that has not ended the shot. They share `HitOtherProps` and differ in what counts as touching:
 * being in the given list, or overlapping by collider.
 */
#include "combat/bullets/XEffectFlyProp.h"

#include "common/GLog.h"

namespace ringside {

void XEffectFlyProp::Describe(Class<XEffectFlyProp>& c) {
    c.Base<XBulletComponent>()
        .Field("OffsetEffectPrefab", &XEffectFlyProp::OffsetEffectPrefab)
        .Field("PacManEffectPrefab", &XEffectFlyProp::PacManEffectPrefab)
        .Method<&XEffectFlyProp::RefreshFlyPropsInScene>("RefreshFlyPropsInScene")
        .Method<&XEffectFlyProp::PlayOffsetEffect>("PlayOffsetEffect")
        .Method<&XEffectFlyProp::PlayPacManEffect>("PlayPacManEffect")
        .Holds(&XEffectFlyProp::_fliesTransInScene);
}

void XEffectFlyProp::RefreshFlyPropsInScene(const std::optional<std::vector<Ref<XEffectFlyProp>>>& flies) {
    // No list at all keeps the earlier props, while an empty list clears them.
    if (!flies) return GLog::Log("RefreshFlyPropsInScene  no flies!");
    _fliesTransInScene.clear();
    for (const Ref<XEffectFlyProp>& fly : *flies) {
        // A null entry still takes its place in the list, so the size before the push is the index
        // being logged.
        if (!fly) GLog::Log("fly is null in index : {0}", _fliesTransInScene.size());
        _fliesTransInScene.push_back(fly ? fly->GetFlyEffectTrans() : nullptr);
    }
}

bool XEffectFlyProp::CallHitDetection(const Targets& transList) {
    return XBulletComponent::CallHitDetection(transList) ||
           HitOtherProps([&](const Ref<Transform>& fly) { return std::ranges::count(transList, fly) > 0; });
}

bool XEffectFlyProp::HitDetection() {
    return XBulletComponent::HitDetection() ||
           HitOtherProps([&](const Ref<Transform>& fly) { return IsIntersect(*fly); });
}

bool XEffectFlyProp::HitOtherProps(const std::function<bool(const Ref<Transform>&)>& touches) {
    // Walks a copy, because `OnHit` runs a callback that may refresh the list in the middle of the
    // loop.
    for (const Ref<Transform>& fly : Targets(_fliesTransInScene)) {
        if (!fly) {
            GLog::Log("Fly Prop missing??");
        } else if (fly != GetFlyEffectTrans() && touches(fly) && OnHit(fly)) {
            return true;
        }
    }
    return false;
}

void XEffectFlyProp::PlayHere(const Ref<SceneObject>& prefab) {
    if (!prefab) return;
    // Where the fly effect is when the instance arrives; without one the instance stays where it was made.
    XEffectManager::GenerateAsync(prefab, 0, [self = Ref(this)](const Ref<XEffectComponent>& effect) {
        const Ref<Transform> fly = self ? self->GetFlyEffectTrans() : nullptr;
        if (effect && fly) effect->GetTransform().SetPosition(fly->GetPosition());
    });
}

}  // namespace ringside
