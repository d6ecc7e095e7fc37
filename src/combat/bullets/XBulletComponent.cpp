/*
 * Flies a bullet from Fire until it is stopped or handed to XEffectManager for recycling. Fire
 * sets up the shot, and ForceFixedUpdate then moves the bullet by its type. An end comes from the
 * box system, through CallHitDetection and HitRunOut, or from the bullet's own step, and OnHit
 * puts it to the hit callback. That callback may end the shot, so code that calls out compares
 * _shot before and after and leaves the bullet alone if it changed.
 */
#include "combat/bullets/XBulletComponent.h"

#include "combat/boxes/XBoxSystem.h"
#include "common/GLog.h"
#include "engine/core/Random.h"

namespace ringside {
namespace {

// A collect flight, in world units and seconds.
constexpr float riseHeight = 0.8f, riseSpeed = 7, hopSpeed = 9, returnSpeed = 12;
constexpr float waypointRadius = 0.25f, absorbRadius = 0.5f;

Vector3 RoundedToHundredths(const Vector3& v) {
    return Vector3(ToHundredths(v.x), ToHundredths(v.y), ToHundredths(v.z)) / 100.f;
}

/// About the chest of a fighter whose feet are at `target`.
Vector3 AimAt(const Transform& target) {
    return {target.GetPosition().x, target.GetPosition().y + 1, 0};
}

}  // namespace

void XBulletComponent::Describe(Class<XBulletComponent>& c) {
    using Self = XBulletComponent;
    c.Base<XBoxProjectile>()
        .Field("fireEffectPrefab", &Self::fireEffectPrefab)
        .Field("flyEffectPrefab", &Self::flyEffectPrefab)
        .Field("hitEffectPrefab", &Self::hitEffectPrefab)
        .Field("fireEffectPath", &Self::fireEffectPath)
        .Field("flyEffectPath", &Self::flyEffectPath)
        .Field("hitEffectPath", &Self::hitEffectPath)
        .Field("fireEffectFollow", &Self::fireEffectFollow)
        .Field("hitEffectRot", &Self::hitEffectRot)
        .Field("property", &Self::property)
        .Field("checkEnable", &Self::checkEnable)
        .Field("isPvp", &Self::isPvp)
        .Field("isHit", &Self::isHit)
        .Field("resPath", &Self::resPath, Access::ScriptOnly)
        .PlainProperty("GetFireEffectGid", [](Self& self) { return self.fireEffect_.GetGid(); })
        .PlainProperty("GetFlyEffectGid", [](Self& self) { return self.flyEffect_.GetGid(); })
        .PlainProperty("GetHitEffectGid", [](Self& self) { return self.hitEffect_.GetGid(); })
        .Field("GetIsStop", &Self::_isStop, Access::ReadOnly)
        .Method<&Self::Fire>("Fire")
        .Method("Fire",
                [](Self& self, Vector3 dest, Targets targets, const HitCallback& callback) {
                    self.Fire(dest, self.property, std::move(targets), callback);
                })
        .Method<&Self::CreateSubEffect>("CreateSubEffect")
        .Method<&Self::ForceFixedUpdate>("ForceFixedUpdate")
        .Method<&Self::Stop>("Stop")
        .Method<&Self::HitEffecetRegisterCallBack>("HitEffecetRegisterCallBack")
        .Method<&Self::OnRecycle>("OnRecycle")
        .Method<&Self::InitFireEffect>("InitFireEffect")
        .Method<&Self::GetFlyEffectTrans>("GetFlyEffectTrans")
        .PlainMethod("IsRecycle", [](Self& self) { return self.gid <= 0; })
        .Method("SetIsHit", [](Self& self, bool hit) { self.isHit = hit; })
        .PlainMethod("GetElapseTime", [](Self& self) { return self.elapseTime_; })
        .PlainMethod("GetHitTargetsCount", [](Self& self) { return self.hitTargets.size(); })
        .Holds(&Self::fireEffect_, &Self::flyEffect_, &Self::hitEffect_, &Self::collider_, &Self::hitBox_)
        .Holds(&Self::hitTargets, &Self::hitCallback_);
}

void XBulletComponent::Fire(const Vector3& dest, const Ref<XBulletProperty>& prop, Targets targets,
                            const HitCallback& callback) {
    if (!prop) throw Error("property is Null");
    GetTransform().SetParent(nullptr);
    property = prop;
    hitTargets = std::move(targets);
    hitCallback_ = callback;

    const Vector3 way = Vector3(dest.x, dest.y, 0) - GetTransform().GetPosition();
    // With a way of (6, 2), a time of 2 and a gravity of 4, the velocity comes to (3, 2.5): 6 / 2
    // along x, and (2 / 2 + 2 * 4 / 2) / 2 along y. A time of 0 gives no velocity instead of a
    // division by zero.
    const float t = prop->time;
    _flip = way.x < 0 ? -1 : 1;
    // Dividing the climb by the time twice is what the arcs in the content are tuned to.
    velocity_ =
        t == 0 ? Vector3() : RoundedToHundredths({way.x / t, (way.y / t + t * prop->gravity * 0.5f) / t, way.z / t});
    fireVector3 = fireVector3Temp = prop->fireVector3;
    minHeight = prop->minHeight;
    elapseTime_ = elapseinterval = 0;
    inTraceMode_ = isHit = _isStop = m_IsInitFireEffect = false;
    checkEnable = true;
    _tracePhase = TracePhase::Start;

    InitFireEffect();
    InitFlyEffect();
    if (hitEffect_) hitEffect_->GetSceneObject().SetActive(false);
}

void XBulletComponent::ForceFixedUpdate(float fFixedDeltaTime) {
    if (!property) return GLog::LogError("property is Null");
    if (_isStop) {
        // The effect that would have recycled it may have been stopped or destroyed.
        if (!hitEffect_) XEffectManager::Instance().AddDestroyBullet(this);
        return;
    }
    switch (property->bulletType) {
        case XBulletType::Normal:
            return fireVector3 != Vector3() ? StepThrow(fFixedDeltaTime) : StepFlight(fFixedDeltaTime);
        case XBulletType::Pirce: return StepPirce(fFixedDeltaTime);
        case XBulletType::Trace: return StepTrace(fFixedDeltaTime);
    }
}

void XBulletComponent::Stop() {
    if (!IsAlive() || std::exchange(_isStop, true)) return;
    _hasDelayFlying = false;
    XBoxSystem::GetSingleton().UnRegisterBullet(this);
    flyEffect_.GiveBack();
    if (hitEffect_) {
        ShowHitEffect();
    } else {
        XEffectManager::Instance().AddDestroyBullet(this);
    }
}

void XBulletComponent::OnRecycle() {
    // The effect goes back to a pool and may be played for another, so it must not call this
    // bullet any more.
    if (hitEffect_) hitEffect_->eventCallBack = nullptr;
}

void XBulletComponent::EndShot() {
    // Comes first, because GiveBack empties the handle through which the callback is taken off.
    OnRecycle();
    // Tells the callers further up, such as OnHit and TestTargets, that their shot is over.
    ++_shot;
    _hasDelayFlying = false;
    hitTargets.clear();
    hitCallback_ = nullptr;
    XBoxSystem::GetSingleton().UnRegisterBullet(this);

    hitEffect_.GiveBack();
    flyEffect_.GiveBack();
    // One that was left at the muzzle plays to its end.
    if (fireEffect_ && fireEffect_->GetTransform().GetParent()) fireEffect_.GiveBack();
    fireEffect_ = {};
}

void XBulletComponent::OnDestroy() {
    XEffectManager::Instance().DestroyBullet(this);
    EndShot();
}

void XBulletComponent::StepThrow(float dt) {
    Transform& self = GetTransform();
    // The x step is worked out afresh from the fire vector, while y carries on from step to step.
    // Gravity is added here, so a throw falls with a negative one; StepFlight subtracts it.
    fireVector3Temp = {fireVector3.x * dt * self.GetRight().x, fireVector3Temp.y + property->gravity * dt, 0};
    self.SetPosition(self.GetPosition() + fireVector3Temp);
    elapseTime_ += dt;
}

void XBulletComponent::StepFlight(float dt) {
    // The first step of a shot only raises the flag, so the bullet stays one step where it was
    // fired. Stop and EndShot lower it again.
    if (!std::exchange(_hasDelayFlying, true)) return;
    const XBulletProperty& motion = *property;
    const Ref<Transform> target = motion.follow || inTraceMode_ ? FirstTarget() : nullptr;
    // Once on, this stays for the rest of the shot: a bullet whose target is gone flies straight
    // on in its last direction.
    if (target) inTraceMode_ = true;
    if (!checkEnable) return;
    elapseTime_ += dt;
    // The time has been counted on before this, so HitRunOut finds it past its limit and can end
    // the bullet, which waits in place until then.
    if (motion.gravity == 0 && elapseTime_ > motion.time) return;

    Transform& self = GetTransform();
    if (inTraceMode_) {
        if (target) TurnTo(AimAt(*target) - self.GetPosition());
        self.SetPosition(self.GetPosition() + self.GetRight() * (motion.traceSpeed * dt));
        return;
    }
    velocity_.y -= motion.gravity * dt;
    if (isPvp) TurnTo(velocity_);
    if (motion.traceSpeed != 0) velocity_.y = motion.traceSpeed;
    self.SetPosition(self.GetPosition() + RoundedToHundredths(velocity_ * dt));
}

template <class Hits>
bool XBulletComponent::TestTargets(Hits hits) {
    if (hitTargets.empty()) minHeight = 0;
    const unsigned shot = _shot;
    for (size_t i = 0; i < hitTargets.size(); ++i) {
        // Read by index and held by a reference of its own, as the callback may change the list or
        // empty it.
        const Ref<Transform> target = hitTargets[i];
        if (!target) continue;
        if (hits(target) || shot != _shot) return true;
        // The target is checked again, since the test may have destroyed it. Missed targets lower
        // the limit: with 0 from the property and targets at heights 2 and -1, a falling bullet
        // goes on to -1.
        if (target) minHeight = std::min(minHeight, target->GetPosition().y);
    }
    return false;
}

void XBulletComponent::StepPirce(float dt) {
    // Held here, because a callback may fire the bullet anew with another property while this step
    // goes on.
    const Ref<XBulletProperty> motion = property;
    velocity_.y -= motion->gravity * dt;
    TurnTo(velocity_);
    GetTransform().SetPosition(GetTransform().GetPosition() + velocity_ * dt);
    elapseTime_ += dt;
    elapseinterval += dt;

    const bool isOver = TestTargets([&](const Ref<Transform>& target) {
        if (elapseinterval >= motion->attackInterval && IsIntersect(*target)) {
            // One hit uses up the interval for the targets after it as well, so with an interval
            // above 0 at most one is hit in a step. The first hit also waits for a whole interval,
            // since Fire sets the count to 0.
            elapseinterval = 0;
            hitCallback_.Try(this, target);
        }
        return _isStop;
    });
    // After isOver the time may belong to another shot and is not looked at. If the callback
    // refuses the end, Stop ends the flight all the same.
    if (!isOver && elapseTime_ >= motion->time && !OnHit(nullptr)) Stop();
}

void XBulletComponent::StepTrace(float dt) {
    const Ref<Transform> target = FirstTarget();
    if (_tracePhase == TracePhase::Start) {
        waitPosition = GetTransform().GetPosition() + Vector3(0, riseHeight, 0);
        _tracePhase = TracePhase::Rise;
    }

    if (_tracePhase == TracePhase::Rise) {
        if (MoveTowards(waitPosition, riseSpeed * dt) > waypointRadius) return;
        Random& random = Service<Random>();
        waitPosition = GetTransform().GetPosition() + Vector3{random.Range(-4, 4), random.Range(0.5f, 1), 0};
        _tracePhase = TracePhase::Hop;
        if (flyEffect_) flyEffect_->GetSceneObject().SetActive(true);
        fireEffect_.GiveBack();
    } else if (_tracePhase == TracePhase::Hop) {
        if (MoveTowards(waitPosition, hopSpeed * dt) <= waypointRadius) _tracePhase = TracePhase::Return;
    } else if (_tracePhase == TracePhase::Return) {
        // A bullet without a target is absorbed where it is.
        if (target && MoveTowards(AimAt(*target), returnSpeed * dt) > absorbRadius) return;
        // Set before the callback, which may fire the bullet anew and so put it back to Start. No
        // branch handles Absorbed, so the end comes once.
        _tracePhase = TracePhase::Absorbed;
        OnHit(nullptr);
    }
}

float XBulletComponent::MoveTowards(const Vector3& goal, float distance) {
    // Never past it: with long steps the bullet would swing about its goal for ever.
    const Vector3 way = goal - GetTransform().GetPosition();
    // From 5 away, a step of 2 leaves 3; a step of 7 leaves 0 and lands on the goal.
    const float left = std::max(glm::length(way) - distance, 0.f);
    GetTransform().SetPosition(goal - Normalized(way) * left);
    return left;
}

void XBulletComponent::TurnTo(const Vector3& direction) {
    if (direction != Vector3()) GetTransform().SetRotation(FromToRotation({1, 0, 0}, direction));
}

XBoxRect XBulletComponent::GetBulletHitBox() const {
    if (flyEffect_ && hitBox_) return hitBox_->GetHitBox(_flip);
    GLog::LogError("BULLET DO NOT HAVE A HIT BOX!");
    return {};
}

XBoxRect XBulletComponent::GetBulletWarningBox() const {
    return flyEffect_ && hitBox_ ? hitBox_->GetWarningBox(_flip) : GetBulletHitBox();
}

Ref<Transform> XBulletComponent::GetFlyEffectTrans() const {
    return flyEffect_ ? Ref(flyEffect_->GetTransform()) : nullptr;
}

bool XBulletComponent::CallHitDetection(const Targets& transList) {
    const bool isOver = TestTargets([&](const Ref<Transform>& target) {
        // Goes in the order of the bullet's own targets; whatever else it touched, such as an
        // obstacle that is no target, is passed over.
        return std::ranges::find(transList, target) != transList.end() && OnHit(target);
    });
    if (isOver) return true;
    const unsigned shot = _shot;
    HitRunOut();
    return _isStop || shot != _shot;
}

bool XBulletComponent::HitDetection() {
    return TestTargets([&](const Ref<Transform>& target) { return IsIntersect(*target) && OnHit(target); });
}

void XBulletComponent::HitRunOut() {
    if (!checkEnable || !property) return;
    // A falling bullet ends by height and any other by time. Once it traces a target, even one
    // with gravity ends by time.
    const bool isFalling = !inTraceMode_ && property->gravity != 0;
    if (isFalling ? GetTransform().GetPosition().y <= minHeight : elapseTime_ > property->time) OnHit(nullptr);
}

bool XBulletComponent::OnHit(const Ref<Transform>& target) {
    const unsigned shot = _shot;
    // Without a callback the hit is accepted; a callback that yields no value counts as a refusal.
    const bool isAccepted = !hitCallback_ || hitCallback_.Try(this, target).value_or(false);
    // The bullet may already be in another shot, so nothing here may stop or recycle it.
    if (shot != _shot) return true;
    if (isAccepted) {
        Stop();
    } else {
        // Recycled without Stop, and so without showing the hit effect. The false result lets
        // TestTargets go on to the next target.
        XEffectManager::Instance().AddDestroyBullet(this);
    }
    return isAccepted;
}

bool XBulletComponent::IsIntersect(const Transform& target) const {
    const std::optional<Bounds> own = flyEffect_ && collider_ ? std::optional(collider_->GetBounds()) : std::nullopt;
    if (const auto fighter = own ? target.GetSceneObject().GetComponent<XBoxComponent>() : nullptr) {
        const XBoxRect rect = {ToHundredths(own->Min().x), ToHundredths(std::max(0.f, own->Min().y)),
                               ToHundredths(own->Size().x), ToHundredths(own->Size().y)};
        return std::ranges::any_of(fighter->GetReceiveDamageBoxesRect(),
                                   [&](const XBoxRect& hurt) { return rect.Meets(hurt); });
    }
    // Reached for targets that are no fighters, and for all targets when the bullet has no bounds
    // of its own; then its position alone has to lie in the target's collider.
    const auto collider = target.GetSceneObject().GetComponent<Collider>();
    if (!collider) return false;
    return own ? own->Intersects(collider->GetBounds()) : collider->GetBounds().Contains(GetTransform().GetPosition());
}

}  // namespace ringside
