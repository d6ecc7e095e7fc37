#pragma once

#include "combat/boxes/XBoxProjectile.h"
#include "combat/fighters/XBoxComponent.h"
#include "combat/level/XBoxExtraArea.h"
#include "combat/level/XBoxFlexibleHurt.h"
#include "engine/core/SafeList.h"

namespace ringside {

/// Who takes part in a battle, each kind in order of registration.
///
/// A step works on its own copy of these lists, with the ticket of each entry, so a callback may change them freely:
/// what is added takes part from the next pass, and the step asks `IsStillIn` before each call.
class XBoxRegistry {
public:
    template <class T>
    using List = SafeList<Ref<T>>;
    using Ticket = List<Object>::Ticket;

    template <class T>
    static void AddOnce(List<T>& list, const Ref<T>& member) {
        if (member && !list.Contains(member)) list.Add(member);
    }

    /// False once `member` is destroyed, or once the entry of `ticket` has been removed, even if it was then added
    /// again.
    template <class T>
    static bool IsStillIn(const List<T>& list, const Ref<T>& member, Ticket ticket) {
        return member && list.Holds(ticket);
    }

    void ForgetDestroyed() {
        const auto isGone = [](const RefBase& member) { return !member; };
        heroes.RemoveIf(isGone);
        bullets.RemoveIf(isGone);
        flexibleHurtBoxes.RemoveIf(isGone);
    }

    List<XBoxComponent> heroes;
    List<XBoxProjectile> bullets;
    List<XBoxFlexibleHurt> flexibleHurtBoxes;
    std::map<XBoxExtraProperty, List<XBoxExtraRect>> areas;
};

}  // namespace ringside
