/*
 * Each frame turns the time since enabling or Restart into an alpha from 0 to 1 and writes it to
 * the mesh's material, which OnEnable looks up anew; without a renderer the time still runs, but
 * nothing is tinted.
 */
#include "combat/fighters/XBoxMotifyAttackWarning.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

namespace ringside {

void XBoxMotifyAttackWarning::Describe(Class<XBoxMotifyAttackWarning>& c) {
    c.Base<Component>()
        .Field("durtion", &XBoxMotifyAttackWarning::durtion, Access::SavedOnly)
        .Holds(&XBoxMotifyAttackWarning::_material);
}

void XBoxMotifyAttackWarning::Restart(float seconds) {
    durtion = seconds;
    _elapse = 0;
}

void XBoxMotifyAttackWarning::OnEnable() {
    const auto renderer = GetSceneObject().GetComponent<MeshRenderer>();
    _material = renderer ? renderer->GetMaterial() : nullptr;
    _elapse = 0;
    Tint(0);
}

// The tint is set before the time is added, so the first update after a restart shows alpha 0.
// With a durtion of 5, an elapsed 2 seconds give 0.4, and from 5 seconds on it stays at 1.
void XBoxMotifyAttackWarning::Update() {
    Tint(Clamp01(_elapse / durtion));
    _elapse += Clock::DeltaTime();
}

void XBoxMotifyAttackWarning::Tint(float alpha) const {
    if (_material) _material->SetColor("_TintColor", {1, 1, 1, alpha});
}

}  // namespace ringside
