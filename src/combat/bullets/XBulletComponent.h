#pragma once

#include "combat/boxes/XBoxProjectile.h"
#include "combat/bullets/HeldEffect.h"
#include "combat/bullets/XBoxBulletHit.h"
#include "combat/config/XBulletProperty.h"
#include "engine/scene/Collider.h"

namespace ringside {

/// A projectile, which the effect manager pools and steps. It flies as its `property` says and ends with its hit
/// effect.
///
/// A normal bullet is tested by the box system, through the `XBoxBulletHit` on its fly effect. A piercing one tests its
/// targets itself, with that effect's collider.
class XBulletComponent : public XBoxProjectile {
public:
    using Targets = std::vector<Ref<Transform>>;
    /// Given the target, or none when the bullet has run out. True ends the bullet with its hit effect, and false has
    /// it recycled without. It may do anything to any bullet.
    using HitCallback = Delegate<bool(Ref<XBulletComponent>, Ref<Transform>)>;

    static void Describe(Class<XBulletComponent>& c);

    /// Spawns its effects. They arrive within the call when their templates are loaded.
    void CreateSubEffect();
    /// Throws without a property.
    void Fire(const Vector3& dest, const Ref<XBulletProperty>& prop, Targets targets, const HitCallback& callback);
    void ForceFixedUpdate(float fFixedDeltaTime);
    /// Ends the shot. The bullet is recycled once its hit effect has played.
    void Stop();
    /// Takes the hit effect's handler away, so that its end no longer recycles the bullet.
    void OnRecycle();
    /// `OnRecycle`, and also leaves the box system, returns its effects and forgets the targets and the callback. The
    /// effect manager calls it when it parks the bullet.
    void EndShot();

    XBoxRect GetBulletHitBox() const override;
    XBoxRect GetBulletWarningBox() const override;
    Ref<Transform> GetFlyEffectTrans() const override;
    bool CallHitDetection(const Targets& transList) override;
    void HitRunOut() override;
    /// Tests the targets by their colliders, without the box system. True when a hit has ended the shot.
    virtual bool HitDetection();

    // A bullet has the effects whose templates are set. They are spawned by their paths.
    Ref<SceneObject> fireEffectPrefab;
    Ref<SceneObject> flyEffectPrefab;
    Ref<SceneObject> hitEffectPrefab;
    std::string fireEffectPath;
    std::string flyEffectPath;
    std::string hitEffectPath;
    /// The fire effect travels with the bullet.
    bool fireEffectFollow = false;
    /// The hit effect takes the bullet's rotation.
    bool hitEffectRot = false;

    Ref<XBulletProperty> property;
    /// Unless set, a normal bullet neither flies nor runs out.
    bool checkEnable = true;
    /// A normal bullet turns the way it flies.
    bool isPvp = true;
    /// For the scripts.
    bool isHit = false;
    /// The key of its pool.
    std::string resPath;

protected:
    void Awake() override { CreateSubEffect(); }
    void OnDestroy() override;

    /// Asks the callback. True when that has ended the shot.
    bool OnHit(const Ref<Transform>& target);
    bool IsIntersect(const Transform& target) const;

private:
    enum class TracePhase { Start, Rise, Hop, Return, Absorbed };

    // In XBulletEffects.cpp.
    /// Calls `adopt` with the effect, unless the shot that asked for it is over by the time it arrives.
    XEffectManager::Callback WhenArrived(void (XBulletComponent::*adopt)(XEffectComponent&));
    void AdoptFireEffect(XEffectComponent& effect);
    void AdoptFlyEffect(XEffectComponent& effect);
    void AdoptHitEffect(XEffectComponent& effect);
    void HitEffecetRegisterCallBack();
    void InitFireEffect();
    void InitFlyEffect();
    void ShowHitEffect();
    Quaternion HitEffectRotation() const { return hitEffectRot ? GetTransform().GetRotation() : Quaternion(); }

    void StepThrow(float dt);
    void StepFlight(float dt);
    void StepPirce(float dt);
    void StepTrace(float dt);
    /// Gives the distance that is left.
    float MoveTowards(const Vector3& goal, float distance);
    void TurnTo(const Vector3& direction);

    /// Calls `hits` for each living target until it says true, and lowers the landing height to each that it passes.
    template <class Hits>
    bool TestTargets(Hits hits);
    Ref<Transform> FirstTarget() const { return hitTargets.empty() ? nullptr : hitTargets[0]; }

    HeldEffect fireEffect_, flyEffect_, hitEffect_;
    Ref<Collider> collider_;
    Ref<XBoxBulletHit> hitBox_;
    bool m_IsInitFireEffect = false;

    /// Counts recycles, so that a call that has been away in a callback can tell whether its shot is still on.
    unsigned _shot = 0;
    Targets hitTargets;
    HitCallback hitCallback_;
    bool _isStop = false;
    /// -1 when fired to the left.
    int _flip = 1;

    Vector3 velocity_;
    float elapseTime_ = 0;
    /// Since a piercing bullet's last hit.
    float elapseinterval = 0;
    /// Where a falling bullet lands.
    float minHeight = 0;
    /// A normal shot sits out its first step.
    bool _hasDelayFlying = false;
    /// A homing bullet has locked on.
    bool inTraceMode_ = false;
    /// The throw, and its displacement in the last step.
    Vector3 fireVector3, fireVector3Temp;

    TracePhase _tracePhase = TracePhase::Start;
    Vector3 waitPosition;
};

}  // namespace ringside
