#pragma once

#include "combat/boxes/XBoxRect.h"
#include "combat/config/XBoxConfigObject.h"
#include "engine/scene/Transform.h"

namespace ringside {

/// A hurt box that belongs to no fighter, and has no facing. It takes part only while the scripts have it registered
/// with the box system, which reports it by the id they gave it.
class XBoxFlexibleHurt : public Component {
public:
    enum class XActiveType { None, Interactive };

    static void Describe(Class<XBoxFlexibleHurt>& c);

    /// Hundredths. Nothing without a configuration, and once the object is gone.
    std::optional<XBoxRect> GetFlexibleHurtBox() const;
    int GetActiveId() const { return _activeId; }
    const Ref<Transform>& Trans() const { return _trans; }

    Ref<XBoxConfigObject> HurtBoxConfig;

protected:
    void Awake() override { _trans = GetTransform(); }

private:
    Ref<Transform> _trans;
    XActiveType _activeType = XActiveType::None;
    int _activeId = 0;
};

}  // namespace ringside
