#pragma once

#include "effects/XEffectManager.h"

namespace ringside {

/// A hold on one play of a pooled effect. It lapses when the effect goes back to the pool by any road, so that it never
/// reaches into someone else's play.
class HeldEffect {
public:
    HeldEffect() = default;
    explicit HeldEffect(XEffectComponent& effect) : _effect(effect), _gid(effect.gid) { effect.isSubEffect = true; }

    explicit operator bool() const { return _effect && _effect->gid == _gid; }
    XEffectComponent* operator->() const { return _effect.operator->(); }

    /// 0 once it has lapsed.
    int GetGid() const { return *this ? _gid : 0; }

    /// Returns the effect to the pool, without an event.
    void GiveBack() {
        const HeldEffect held = std::exchange(*this, {});
        if (!held) return;
        held->isSubEffect = false;
        XEffectManager::Instance().DestroyEffect(held._effect);
    }

    template <class Visit>
    void ForEachReference(const Visit& visit) const {
        if (_effect) visit(_effect.Get());
    }

private:
    Ref<XEffectComponent> _effect;
    int _gid = 0;
};

}  // namespace ringside
