/*
 * Sets the texture offset to the speed times the time since the last enabling or `ReSet`.
 */
#include "effects/materials/XUVAnimation.h"

#include "engine/scene/SceneObject.h"

namespace ringside {

void XUVAnimation::Describe(Class<XUVAnimation>& c) {
    c.Base<Component>()
        .Field("uSpeed", &XUVAnimation::uSpeed)
        .Field("vSpeed", &XUVAnimation::vSpeed)
        .Field("property", &XUVAnimation::property)
        .Method<&XUVAnimation::ReSet>("ReSet")
        .Holds(&XUVAnimation::mat);
}

void XUVAnimation::ReSet() {
    TakeMaterial();
    startTime = Clock::Time();
}

void XUVAnimation::Update() {
    // Computed from the start time instead of summed up, so frame rate doesn't matter: a `uSpeed`
    // of 0.5 gives 1.5 after 3 seconds.
    if (mat) mat->SetTextureOffset(property, Vector2(uSpeed, vSpeed) * (Clock::Time() - startTime));
}

void XUVAnimation::TakeMaterial() {
    const Ref<Renderer> renderer = GetSceneObject().GetComponent<Renderer>();
    mat = renderer ? renderer->GetMaterial() : nullptr;
}

}  // namespace ringside
