/*
 * Keeps three kinds of render state up to date in every frame: global shader values, the sorting
 * order of one renderer, and effects that should not follow the time scale. The last two look up
 * their targets once in `Start`, so children added later are not picked up. Their updates then
 * work on what was found.
 */
#include "effects/materials/RenderSettings.h"

#include "engine/scene/SceneObject.h"

namespace ringside {

void XRenderManager::Describe(Class<XRenderManager>& c) {
    c.Base<Component>()
        .Field("EnvironmentPlayerColor", &XRenderManager::EnvironmentPlayerColor)
        .Field("EnvironmentPlayerPower", &XRenderManager::EnvironmentPlayerPower);
}

void XRenderManager::Update() {
    Shader::Globals().SetColor("_EnvironmentPlayerColor", EnvironmentPlayerColor);
    Shader::Globals().SetFloat("_EnvironmentPlayerPower", EnvironmentPlayerPower);
}

void XRenderSortingOrder::Describe(Class<XRenderSortingOrder>& c) {
    c.Base<Component>()
        .Field("meshRender", &XRenderSortingOrder::meshRender)
        .Field("sortingOrder", &XRenderSortingOrder::sortingOrder);
}

void XRenderSortingOrder::Start() {
    // Replaces whatever was set through the field, with null if the object has no renderer.
    meshRender = GetSceneObject().GetComponent<Renderer>();
}

void XRenderSortingOrder::Update() {
    if (meshRender) meshRender->sortingOrder = sortingOrder;
}

void XRealTimeParticle::Describe(Class<XRealTimeParticle>& c) {
    c.Base<Component>().Holds(&XRealTimeParticle::particles, &XRealTimeParticle::animators);
}

void XRealTimeParticle::Start() {
    particles = GetSceneObject().GetComponentsInChildren<ParticleSystem>();
    animators = GetSceneObject().GetComponentsInChildren<Animator>();
}

void XRealTimeParticle::Update() {
    // Scales from 0.99 to 1.01 count as normal: 1.005 adds nothing, while 0.5 or a pause at 0
    // does.
    if (Clock::GetTimeScale() >= 0.99f && Clock::GetTimeScale() <= 1.01f) return;
    for (const Ref<ParticleSystem>& system : particles) {
        system->Simulate(Clock::RealDeltaTime());
        system->Play();
    }
    // A clip's event may destroy this component, and the list with it.
    for (const Ref<Animator>& animator : std::vector(animators)) {
        if (animator) animator->Advance(Clock::RealDeltaTime());
    }
}

}  // namespace ringside
