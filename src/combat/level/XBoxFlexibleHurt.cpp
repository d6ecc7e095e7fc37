/*
 * Works out a hurt box on request from the current position of _trans and a configured offset and
 * size, and holds an active id and type that scripts set and read. Nothing is cached, so each call
 * reflects where _trans is at that moment.
 */
#include "combat/level/XBoxFlexibleHurt.h"

namespace ringside {

void XBoxFlexibleHurt::Describe(Class<XBoxFlexibleHurt>& c) {
    using Self = XBoxFlexibleHurt;
    c.Base<Component>()
        .Field("HurtBoxConfig", &Self::HurtBoxConfig)
        .Field("Trans", &Self::_trans, Access::ReadOnly)
        .Method<&Self::GetFlexibleHurtBox>("GetFlexibleHurtBox")
        .PlainMethod<&Self::GetActiveId>("GetActiveId")
        .PlainMethod("SetActiveIdInLua", [](Self& self, int id) { self._activeId = id; })
        .PlainMethod("GetActiveTypeInLua", [](Self& self) { return self._activeType; })
        .PlainMethod("SetActiveTypeInLua",
                     [](Self& self, int type) { self._activeType = static_cast<XActiveType>(type); })
        .Method("RegisterInBoxes", [](Self&) {})
        .Method("UnRegisterFromBoxes", [](Self&) {});
}

std::optional<XBoxRect> XBoxFlexibleHurt::GetFlexibleHurtBox() const {
    // Callers must be ready for no box at all, which is the answer while either the transform or
    // the configuration is unset.
    if (!_trans || !HurtBoxConfig) return std::nullopt;
    const Vector3 at = _trans->GetPosition();
    const XBoxConfigObject& box = *HurtBoxConfig;
    // The position is converted to hundredths first, so x 1.5 goes in as 150.
    return XBoxRect::Place(ToHundredths(at.x), ToHundredths(at.y), 1, box.OffsetX, box.OffsetY, box.Width, box.Height);
}

}  // namespace ringside
