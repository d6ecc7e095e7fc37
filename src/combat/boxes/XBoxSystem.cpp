/*
 * Binds the box system to the scripts and runs its movement and hit passes over one shared
 * registry. Registrations fill the lists that both passes read. Each pass goes through RunStep,
 * which drops destroyed members before the work begins. A full frame runs the movement first and
 * the hit pass after it.
 */
#include "combat/boxes/XBoxSystem.h"

namespace ringside {

void XBoxSystem::Describe(Class<XBoxSystem>& c) {
    c.Constructor<>()
        .Function("GetSingleton", &GetSingleton)
        .Method<&XBoxSystem::Init>("Init")
        .Method<&XBoxSystem::Clear>("Clear")
        .Method<&XBoxSystem::SetTrialMode>("SetTrialMode")
        .Method<&XBoxSystem::Register>("Register")
        .Method<&XBoxSystem::UnRegister>("UnRegister")
        .Method<&XBoxSystem::RegisterBullet>("RegisterBullet")
        .Method<&XBoxSystem::UnRegisterBullet>("UnRegisterBullet")
        .Method<&XBoxSystem::RegisterExtraBox>("RegisterExtraBox")
        .Method<&XBoxSystem::UnRegisterExtraBox>("UnRegisterExtraBox")
        .Method<&XBoxSystem::RegisterFlexibleHurtBox>("RegisterFlexibleHurtBox")
        .Method<&XBoxSystem::UnRegisterFlexibleHurtBox>("UnRegisterFlexibleHurtBox")
        .Method<&XBoxSystem::Update>("Update")
        .Method<&XBoxSystem::UpdateOnlyTransPosition>("UpdateOnlyTransPosition")
        .Method<&XBoxSystem::UpdateByAnimator>("UpdateByAnimator")
        .Method<&XBoxSystem::CheckAttackWhenBoxesCome>("CheckAttackWhenBoxesCome");
}

void XBoxSystem::Init() {
    Clear();
    _registry.bullets.Clear();
    _registry.flexibleHurtBoxes.Clear();
}

void XBoxSystem::Clear() {
    _registry.heroes.Clear();
    for (auto& [kind, areas] : _registry.areas) areas.Clear();
    _hits.Clear();
}

void XBoxSystem::UnRegister(const Ref<XBoxComponent>& hero) {
    _registry.heroes.Remove(hero);
    // Its hits may still wait for a report, and its record would keep its place in the order of
    // reports if it came back later.
    _hits.ForgetAttacker(hero);
}

void XBoxSystem::RegisterExtraBox(const Ref<XBoxExtraRect>& box) {
    if (box) _registry.areas[box->Property].Add(box);
}

void XBoxSystem::UnRegisterExtraBox(const Ref<XBoxExtraRect>& box) {
    // Property picks the list, so it has to be the same as when the box was registered.
    if (box.Get()) _registry.areas[box->Property].Remove(box);
}

template <class Work>
void XBoxSystem::RunStep(Work work) {
    // Done anew for each step: within Update, a report of the movement may destroy a fighter
    // before the hit pass starts.
    _registry.ForgetDestroyed();
    work();
}

void XBoxSystem::Update() {
    RunStep([&] { _movement.Run(XBodySpace::Real); });
    UpdateByAnimator();
}

void XBoxSystem::UpdateOnlyTransPosition() {
    RunStep([&] { _movement.Run(XBodySpace::Trans); });
}

void XBoxSystem::UpdateByAnimator() {
    RunStep([&] { _hits.Run(); });
}

void XBoxSystem::CheckAttackWhenBoxesCome(const Ref<XBoxComponent>& hc) {
    if (hc) RunStep([&] { _hits.CheckAttack(*hc); });
}

}  // namespace ringside
