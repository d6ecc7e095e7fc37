// The three effects that a bullet carries.
#include "combat/boxes/XBoxSystem.h"
#include "combat/bullets/XBulletComponent.h"

namespace ringside {
namespace {

// The time given to the fire and hit effects, where the fly effect is given LOOP_TIME.
constexpr float oneShot = 0;

// Gives null when the effect carries no collider, so whoever keeps the result must allow for that.
Ref<Collider> MakeTrigger(const XEffectComponent& effect) {
    Ref<Collider> collider = effect.GetSceneObject().GetComponent<Collider>();
    if (collider) collider->isTrigger = true;
    return collider;
}

}  // namespace

void XBulletComponent::CreateSubEffect() {
    const Ref<SceneObject> self = GetSceneObject();
    const Vector3 position = GetTransform().GetPosition();
    if (fireEffectPrefab) {
        XEffectManager::GenerateAsync(self, position, GetTransform().GetRotation(), fireEffectPath, oneShot,
                                      WhenArrived(&XBulletComponent::AdoptFireEffect));
    }
    if (flyEffectPrefab) {
        XEffectManager::GenerateAsync(self, flyEffectPath, XEffectComponent::LOOP_TIME,
                                      WhenArrived(&XBulletComponent::AdoptFlyEffect));
    }
    if (hitEffectPrefab) {
        XEffectManager::GenerateAsync(self, position, HitEffectRotation(), hitEffectPath, oneShot,
                                      WhenArrived(&XBulletComponent::AdoptHitEffect));
    }
}

XEffectManager::Callback XBulletComponent::WhenArrived(void (XBulletComponent::*adopt)(XEffectComponent&)) {
    // The shot number is taken when the effect is requested and compared when it arrives. If a
    // request is made at `_shot` 3 and the bullet is recycled before the effect comes, the counter
    // has moved on and the late effect is destroyed, not attached to the next shot. A bullet with
    // a gid above 0 that has been stopped refuses it too.
    return [self = Ref(this), shot = _shot, adopt](const Ref<XEffectComponent>& effect) {
        if (!effect) return;
        if (self && self->_shot == shot && !(self->_isStop && self->gid > 0)) {
            std::invoke(adopt, *self, *effect);
        } else {
            XEffectManager::Instance().DestroyEffect(effect);
        }
    };
}

void XBulletComponent::AdoptFireEffect(XEffectComponent& effect) {
    fireEffect_ = HeldEffect(effect);
    MakeTrigger(effect);
    InitFireEffect();
}

void XBulletComponent::AdoptFlyEffect(XEffectComponent& effect) {
    // The new effect is in place before the old one is given back, so nothing that the return sets
    // off can find the old handle here.
    std::exchange(flyEffect_, HeldEffect(effect)).GiveBack();
    collider_ = MakeTrigger(effect);
    hitBox_ = effect.GetSceneObject().GetComponent<XBoxBulletHit>();
    // The collider and the hit box have to be set first, because this may register the bullet with
    // the box system. With no gid yet, the effect is kept but not started.
    if (gid > 0) InitFlyEffect();
}

void XBulletComponent::AdoptHitEffect(XEffectComponent& effect) {
    std::exchange(hitEffect_, HeldEffect(effect)).GiveBack();
    effect.GetTransform().SetParent(GetTransform());
    // It stays hidden until `ShowHitEffect`.
    effect.GetSceneObject().SetActive(false);
    HitEffecetRegisterCallBack();
}

void XBulletComponent::HitEffecetRegisterCallBack() {
    if (!hitEffect_) return;
    hitEffect_->eventCallBack = [self = Ref(this)](const Ref<XEffectComponent>& effect,
                                                   XEffectComponent::EffectEventType event) {
        // The handler stays on the effect, so the gids are compared: only the end of the hit
        // effect that the bullet holds now may recycle it.
        const bool isOwn = self->hitEffect_ && self->hitEffect_.GetGid() == effect->gid;
        if (isOwn && event == XEffectComponent::EffectEventType::FINISHED)
            XEffectManager::Instance().DestroyBullet(self);
    };
}

void XBulletComponent::InitFireEffect() {
    // The order matters: with no effect yet, the flag is left alone, so a call that comes too
    // early does not use up the single start, and `AdoptFireEffect` can still make it.
    if (!fireEffect_ || std::exchange(m_IsInitFireEffect, true)) return;
    // A copy of the handle, so that the steps below keep to one effect even if the member changes
    // during `Initialize`.
    const HeldEffect effect = fireEffect_;
    effect->Initialize(GetSceneObject(), GetTransform().GetPosition(), GetTransform().GetRotation(), fireEffectPrefab,
                       oneShot);
    if (fireEffectFollow) effect->GetTransform().SetParent(GetTransform());
    effect->GetSceneObject().SetActive(true);
}

void XBulletComponent::InitFlyEffect() {
    if (!flyEffect_ || !property) return;
    const HeldEffect effect = flyEffect_;
    // Other bullet types are not registered here, since a piercing bullet tests its own targets.
    if (property->bulletType == XBulletType::Normal && gid > 0) XBoxSystem::GetSingleton().RegisterBullet(this);
    effect->Initialize(GetSceneObject(), flyEffectPrefab, XEffectComponent::LOOP_TIME);
    effect->GetSceneObject().SetActive(true);
}

void XBulletComponent::ShowHitEffect() {
    // Unlike the two methods above, this does not check for an empty handle, so the caller must
    // know that there is a hit effect.
    const HeldEffect effect = hitEffect_;
    // The pose is read again here, because the bullet has moved since the effect was requested.
    effect->Initialize(GetSceneObject(), GetTransform().GetPosition(), HitEffectRotation(), hitEffectPrefab, oneShot);
    effect->GetSceneObject().SetActive(true);
}

}  // namespace ringside
