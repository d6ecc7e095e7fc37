#pragma once

#include "engine/render/Renderer.h"

namespace ringside {

/// Scrolls a texture of its renderer's own material in game time, from the start each time it is enabled.
class XUVAnimation : public Component {
public:
    static void Describe(Class<XUVAnimation>& c);

    /// Starts over, with the material that the renderer has now.
    void ReSet();

    float uSpeed = 0;
    float vSpeed = 0;
    std::string property = "_MainTex";

private:
    void OnEnable() override { startTime = Clock::Time(); }
    void Start() override { TakeMaterial(); }
    void Update() override;

    void TakeMaterial();

    float startTime = 0;
    Ref<Material> mat;
};

}  // namespace ringside
