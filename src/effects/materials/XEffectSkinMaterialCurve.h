#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/render/Renderer.h"

namespace ringside {

/// Carries the settings of an `XEffectSkinMaterialCurve` for the scripts.
class XEffectSkinConfigObject : public Asset {
public:
    static void Describe(Class<XEffectSkinConfigObject>& c);

    Ref<Material> skinMaterial;
    std::vector<std::string> skinParam;
    Ref<AnimationCurve> skinCurve = New<AnimationCurve>();
    bool isMutiply = false;
};

/// Drives properties of its renderer's own materials along a curve of game time, once in the component's life.
class XEffectSkinMaterialCurve : public Component {
public:
    static void Describe(Class<XEffectSkinMaterialCurve>& c);

    /// Takes the renderer's present materials, and sets the curve's first value.
    void InitDefaultMaterialValue();

    /// Floats are multiplied by this; components of vectors are not.
    float Multipler() const { return IsMulti ? _multipler : 1; }

    /// Names of floats, or of components of vectors in the form "v4_TintColor_a".
    std::vector<std::string> param_s;
    Ref<AnimationCurve> curve_s;
    bool IsMulti = false;
    float _multipler = 0;

private:
    void Start() override;
    void Update() override;

    std::optional<Renderer::Materials> mat_s;
    float elapse = 0;
    Ref<Renderer> render;
};

}  // namespace ringside
