#pragma once

#include "combat/boxes/XBoxProjectile.h"
#include "combat/fighters/XBoxComponent.h"
#include "combat/level/XBoxExtraArea.h"
#include "combat/level/XBoxFlexibleHurt.h"

namespace ringside {

/// Who takes part in a battle, each kind in order of registration.
///
/// A step works on its own copy of these lists, so a callback may change them freely: what is added takes part from the
/// next pass, and the step asks `IsStillIn` before each call.
class XBoxRegistry {
public:
    template <class T>
    using List = std::vector<Ref<T>>;

    /// While one of these lives, removals are remembered.
    class Step {
    public:
        explicit Step(XBoxRegistry& registry) : _registry(registry) { ++_registry._steps; }
        Step(const Step&) = delete;
        ~Step() {
            if (--_registry._steps == 0) _registry._removed.clear();
        }

    private:
        XBoxRegistry& _registry;
    };

    template <class T>
    void AddOnce(List<T>& list, const Ref<T>& member) {
        if (member && std::ranges::find(list, member) == list.end()) list.push_back(member);
    }

    template <class T>
    void Remove(List<T>& list, const Ref<T>& member) {
        const auto found = std::ranges::find(list, member);
        if (found == list.end()) return;
        if (_steps > 0) _removed.push_back(member);
        list.erase(found);
    }

    template <class T>
    void RemoveAll(List<T>& list) {
        if (_steps > 0) _removed.insert(_removed.end(), list.begin(), list.end());
        list.clear();
    }

    /// False once `member` is destroyed, or has been removed during this step, even if it was then added again.
    bool IsStillIn(const RefBase& member) const {
        return member && std::find(_removed.begin(), _removed.end(), member) == _removed.end();
    }

    void ForgetDestroyed() {
        const auto isGone = [](const RefBase& member) { return !member; };
        std::erase_if(heroes, isGone);
        std::erase_if(bullets, isGone);
        std::erase_if(flexibleHurtBoxes, isGone);
    }

    List<XBoxComponent> heroes;
    List<XBoxProjectile> bullets;
    List<XBoxFlexibleHurt> flexibleHurtBoxes;
    std::map<XBoxExtraProperty, List<XBoxExtraRect>> areas;

private:
    List<Object> _removed;
    int _steps = 0;
};

}  // namespace ringside
