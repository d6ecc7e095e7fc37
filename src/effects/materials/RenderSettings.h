#pragma once

#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"

namespace ringside {

/// Publishes the players' light to all shaders, as "_EnvironmentPlayerColor" and "_EnvironmentPlayerPower".
class XRenderManager : public Component {
public:
    static void Describe(Class<XRenderManager>& c);

    Color EnvironmentPlayerColor = Color::White();
    float EnvironmentPlayerPower = 1;

private:
    void Update() override;
};

/// Pins the sorting order of the renderer on its object.
class XRenderSortingOrder : public Component {
public:
    static void Describe(Class<XRenderSortingOrder>& c);

    Ref<Renderer> meshRender;
    int sortingOrder = 0;

private:
    void Start() override;
    void Update() override;
};

/// While the time scale is not 1, advances the particles and animators below it by real time as well.
class XRealTimeParticle : public Component {
public:
    static void Describe(Class<XRealTimeParticle>& c);

private:
    void Start() override;
    void Update() override;

    std::vector<Ref<ParticleSystem>> particles;
    std::vector<Ref<Animator>> animators;
};

}  // namespace ringside
