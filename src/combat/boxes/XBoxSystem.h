#pragma once

#include "combat/boxes/XBodyMovement.h"
#include "combat/boxes/XHitDetection.h"

namespace ringside {

/// Moves and tests the fighters, bullets, areas and flexible hurt boxes of a battle. Nothing drives it but the scripts,
/// which call `Update` once in each logic frame and hear the results through the fighters' delegates.
///
/// The same input always gives the same fight. Any callback may register, unregister, destroy or clear anything: what
/// was removed gets no further call, and what was added takes part from the next pass.
class XBoxSystem : public Object {
public:
    static void Describe(Class<XBoxSystem>& c);

    /// The one that areas, bullets and attacks go to by themselves.
    static XBoxSystem& GetSingleton() { return Service<XBoxSystem>(); }

    /// Forgets every registration.
    void Init();
    /// Forgets fighters and areas, but keeps bullets and flexible hurt boxes.
    void Clear();
    void SetTrialMode(bool isTrial) { _hits.isTrial = isTrial; }

    void Register(const Ref<XBoxComponent>& hero) { _registry.AddOnce(_registry.heroes, hero); }
    void UnRegister(const Ref<XBoxComponent>& hero);
    void RegisterBullet(const Ref<XBoxProjectile>& bullet) { _registry.AddOnce(_registry.bullets, bullet); }
    void UnRegisterBullet(const Ref<XBoxProjectile>& bullet) { _registry.bullets.Remove(bullet); }
    void RegisterFlexibleHurtBox(const Ref<XBoxFlexibleHurt>& box) {
        _registry.AddOnce(_registry.flexibleHurtBoxes, box);
    }
    void UnRegisterFlexibleHurtBox(const Ref<XBoxFlexibleHurt>& box) { _registry.flexibleHurtBoxes.Remove(box); }
    /// An area that is registered twice counts twice.
    void RegisterExtraBox(const Ref<XBoxExtraRect>& box);
    void UnRegisterExtraBox(const Ref<XBoxExtraRect>& box);

    /// Reports in this order: triggers, positions, warnings, attacks, grabs, bullets.
    void Update();
    /// Moves the trans positions alone.
    void UpdateOnlyTransPosition();
    /// The hit pass alone.
    void UpdateByAnimator();
    /// Tests one fighter's attack now.
    void CheckAttackWhenBoxesCome(const Ref<XBoxComponent>& hc);

private:
    void TearDown() override { Init(); }
    /// Runs `work` as a step, among the living alone.
    template <class Work>
    void RunStep(Work work);

    XBoxRegistry _registry;
    XBodyMovement _movement{_registry};
    XHitDetection _hits{_registry};
};

}  // namespace ringside
