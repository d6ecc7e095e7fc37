#pragma once

#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"

namespace ringside {

/// Transitions on the materials of an object's active renderers, over game time. In runs from gone to solid, and out
/// the other way. The callback comes once for each renderer that takes part, as its last material arrives.
class XStaticEffect : public Component {
public:
    static void Describe(Class<XStaticEffect>& c);

    /// Drives "_Amount".
    static bool Dissolve(SceneObject& go, float duration, bool inOut, const Action& callback);

    /// The same on clones of `mats[0]`, which stand in for the opaque, non-standard materials and take their looks; a
    /// renderer's other materials are left off meanwhile. One with nothing to replace stays as it is, and when that is
    /// true of all the callback still comes, once. False, with nothing done, when `mats` is empty.
    static bool Dissolve(const std::vector<Ref<Material>>& mats, SceneObject& go, float duration, bool isIn,
                         const Action& callback);

    /// Drives "_TranProgress", with "_VertexOff" pointing left, or right under `flip`.
    static bool Ascend(SceneObject& go, float duration, bool inOut, bool flip, const Action& callback);
};

}  // namespace ringside
