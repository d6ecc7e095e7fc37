// The half of XUtility that changes what is shown.

#include "app/XUtility.h"
#include "effects/materials/XEffectSkinMaterialCurve.h"
#include "engine/device/Window.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiImage.h"

namespace ringside {
namespace {

using Target = const Ref<SceneObject>&;

/// The active ones on the object and below it; none without the object.
std::vector<Ref<ParticleSystem>> ParticlesOf(Target object) {
    // A null object gives an empty list, so the loops over it below need no check of their own.
    return object ? object->GetComponentsInChildren<ParticleSystem>() : std::vector<Ref<ParticleSystem>>();
}

// Writes one field, chosen at compile time by its member pointer, on the particle systems that
// ParticlesOf finds. One template thus serves several script functions; each registration spells
// out T to get a concrete function.
template <auto field, class T>
void SetOnParticles(Target object, T value) {
    for (const Ref<ParticleSystem>& system : ParticlesOf(object)) (*system).*field = value;
}

// Turning grey off drops whatever material the image had, not just the grey one. Turning it on
// again keeps a material that already has the shader's name, so repeated calls don't pile up new
// ones.
template <class Graphic>
void SetGrey(Graphic& image, bool isGrey) {
    constexpr std::string_view shaderName = "UI/UIGradientGray";
    if (!isGrey) {
        image.material = nullptr;
    } else if (!image.material || image.material->name != shaderName) {
        const Ref<Shader> shader = Shader::Find(shaderName);
        if (!shader) throw Error("there is no shader \"{}\"", shaderName);
        image.material = New<Material>(shader);
    }
}

// Puts the same material in every slot of the renderer, keeping the number of slots, and sets up
// the component that drives its parameters. Returns false, with nothing changed, for a null
// target, one without a renderer, or one that has a particle system.
bool ReplaceMaterials(Target target, const Ref<Material>& mat, std::vector<std::string> param,
                      const Ref<AnimationCurve>& curve, bool isMultipy, float multipler) {
    const Ref<Renderer> renderer = target ? target->GetComponent<Renderer>() : nullptr;
    if (!renderer || target->GetComponent<ParticleSystem>()) return false;
    renderer->SetMaterials(Renderer::Materials(renderer->GetSharedMaterials().size(), mat));

    // An existing driver is reused, so a second call overwrites its settings instead of adding
    // another component.
    const auto driver = target->GetOrAddComponent<XEffectSkinMaterialCurve>();
    driver->param_s = std::move(param);
    driver->curve_s = curve;
    driver->IsMulti = isMultipy;
    driver->_multipler = multipler;
    // Comes last, when the new materials are on the renderer and the driver's fields are filled
    // in.
    driver->InitDefaultMaterialValue();
    return true;
}

// Appends to a copy of the list and sets it back. Duplicates are not checked: adding the same
// material twice gives it two slots.
void AddMaterial(const Ref<SkinnedMeshRenderer>& renderer, const Ref<Material>& material) {
    if (!renderer || !material) return;
    Renderer::Materials materials = renderer->GetSharedMaterials();
    materials.push_back(material);
    renderer->SetMaterials(std::move(materials));
}

void PlayParticleSystem(Target object) {
    for (const Ref<ParticleSystem>& system : ParticlesOf(object)) system->Play();
}

// The ratio applies to the current size, so calls multiply: 2 and then 0.5 lead back to the start.
void SetParticleSystemSize(Target object, float ratio) {
    for (const Ref<ParticleSystem>& system : ParticlesOf(object)) {
        if (system->GetSceneObject().IsActiveSelf()) system->startSize *= ratio;
    }
}

// Touches only the object's own system, not those below it.
void SetShapeScale(Target object, const Vector3& scale) {
    if (const auto system = object ? object->GetComponent<ParticleSystem>() : nullptr) system->shapeScale = scale;
}

void AddSpriteMask(Target object, const Ref<Sprite>& sprite) {
    if (object) object->AddComponent<SpriteMask>()->sprite = sprite;
}

// Needs a mask on the object already and does nothing without one. With the custom range off, the
// stored orders stay as they were.
void SetSpriteMask(Target object, bool customRangeactive, int front, int back) {
    const Ref<SpriteMask> mask = object ? object->GetComponent<SpriteMask>() : nullptr;
    if (!mask) return;
    mask->isCustomRangeActive = customRangeactive;
    if (!customRangeactive) return;
    mask->frontSortingOrder = front;
    mask->backSortingOrder = back;
}

void SetCameraOrthoraphic(const Ref<Camera>& camera, bool orthographic) {
    if (camera) camera->orthographic = orthographic;
}

}  // namespace

// The quoted names are what scripts call, so renaming one here means renaming it in the scripts
// too.
void XUtility::DescribeSceneHelpers(Class<XUtility>& c) {
    c.Function("SetCopyBuffer", &Clipboard::SetText)
        .Function("SetImageGrey", &SetGrey<UiImage>)
        .Function("SetRawImageGrey", &SetGrey<UiRawImage>)
        .Function("ReplaceMaterials", &ReplaceMaterials)
        .Function("AddMaterial", &AddMaterial)
        .Function("PlayParticleSystem", &PlayParticleSystem)
        .Function("SetParticleSystemSize", &SetParticleSystemSize)
        .Function("SetOarticleSystemShapeScale", &SetShapeScale)
        .Function("SetParticleSystemRenderMaskType",
                  &SetOnParticles<&ParticleSystem::maskInteraction, SpriteMaskInteraction>)
        .Function("SetParticleSystemPlayOnAwake", &SetOnParticles<&ParticleSystem::playOnAwake, bool>)
        .Function("SetParticleSystemDelay", &SetOnParticles<&ParticleSystem::startDelay, float>)
        .Function("SetParticleSpeed", &SetOnParticles<&ParticleSystem::simulationSpeed, float>)
        .Function("AddSpriteMask", &AddSpriteMask)
        .Function("SetSpriteMask", &SetSpriteMask)
        .Function("SetCameraOrthoraphic", &SetCameraOrthoraphic);
}

}  // namespace ringside
