/*
 * Samples a curve at the time elapsed since the component began to update and writes the value
 * into the named properties of the renderer's materials. `InitDefaultMaterialValue` has to find
 * both a renderer and a curve first, or `Update` does nothing. `Start` calls it unless a caller
 * already has.
 */
#include "effects/materials/XEffectSkinMaterialCurve.h"

#include "engine/scene/SceneObject.h"

namespace ringside {
namespace {

void SetVectorComponent(Material& material, std::string_view parameter, float value) {
    // A shorter name would make the unsigned length below wrap around.
    if (parameter.size() < 4) return;
    const std::string_view property = parameter.substr(2, parameter.size() - 4);
    const size_t letter = std::string_view("rgbxyz").find(parameter.back());
    Vector4 vector = material.GetVector(property);
    // "v4_TintColor_a" gives the property "_TintColor". The last letter picks the component: g is
    // at 1 and y at 4, and both give 1; a and w are not found and give 3.
    vector[letter == std::string_view::npos ? 3 : static_cast<int>(letter % 3)] = value;
    material.SetVector(property, vector);
}

}  // namespace

void XEffectSkinConfigObject::Describe(Class<XEffectSkinConfigObject>& c) {
    using Self = XEffectSkinConfigObject;
    c.Base<Asset>()
        .Constructor<>()
        .Field("skinMaterial", &Self::skinMaterial)
        .Field("skinParam", &Self::skinParam)
        .Field("skinCurve", &Self::skinCurve)
        .Field("isMutiply", &Self::isMutiply)
        .Method("GetSkinParams", [](Self& self) { return self.skinParam; });
}

void XEffectSkinMaterialCurve::Describe(Class<XEffectSkinMaterialCurve>& c) {
    using Self = XEffectSkinMaterialCurve;
    c.Base<Component>()
        .Field("param_s", &Self::param_s)
        .Field("curve_s", &Self::curve_s)
        .Field("IsMulti", &Self::IsMulti)
        .Field("_multipler", &Self::_multipler)
        .Holds(&Self::mat_s, &Self::render);
}

void XEffectSkinMaterialCurve::InitDefaultMaterialValue() {
    render = GetSceneObject().GetComponent<Renderer>();
    if (!render || !curve_s) return;
    mat_s = render->GetMaterials();
    for (const Ref<Material>& material : *mat_s) {
        if (!material) continue;
        for (const std::string& parameter : param_s) material->SetFloat(parameter, curve_s->Evaluate(0) * Multipler());
    }
}

void XEffectSkinMaterialCurve::Start() {
    if (!mat_s) InitDefaultMaterialValue();
}

void XEffectSkinMaterialCurve::Update() {
    if (!mat_s || !render || !curve_s) return;
    elapse += Clock::DeltaTime();
    const float value = curve_s->Evaluate(elapse);
    for (const Ref<Material>& material : *mat_s) {
        if (!material) continue;
        for (const std::string& parameter : param_s) {
            if (parameter.find("v4") != std::string::npos) {
                SetVectorComponent(*material, parameter, value);
                continue;
            }
            material->SetFloat(parameter, value * Multipler());
            // Something else may have swapped the renderer's materials meanwhile, so the driven
            // ones are put back. The comparison avoids setting them when nothing has changed.
            if (render->GetSharedMaterials() != *mat_s) render->SetMaterials(*mat_s);
        }
    }
}

}  // namespace ringside
