/*
 * Bakes the current pose of a skinned mesh into a new mesh at intervals and draws each copy where
 * it was baked until its time is up. `Update` drives it all: it bakes when the interval has
 * passed, drops the expired copies, then fades and draws the rest. Each copy has its own clone of
 * the material, so fading leaves the character's material alone.
 */
#include "effects/materials/XAfterImageEffects.h"

#include "engine/render/Graphics.h"
#include "engine/scene/SceneObject.h"

namespace ringside {

void SetMaterialRenderingMode(Material& material, RenderingMode mode) {
    using enum RenderingMode;
    if (mode < Opaque || mode > Transparent) return;

    const bool blends = mode == Fade || mode == Transparent;
    material.SetFloat("_SrcBlend", static_cast<float>(mode == Fade ? BlendFactor::SrcAlpha : BlendFactor::One));
    // Fade weights the source by its alpha here, while Transparent takes it as it is, for colours
    // already multiplied by alpha.
    material.SetFloat("_DstBlend", static_cast<float>(blends ? BlendFactor::OneMinusSrcAlpha : BlendFactor::Zero));
    material.SetFloat("_ZWrite", blends ? 0 : 1);
    material.SetKeyword("_ALPHATEST_ON", mode == Cutout);
    material.SetKeyword("_ALPHABLEND_ON", mode == Fade);
    material.SetKeyword("_ALPHAPREMULTIPLY_ON", mode == Transparent);
    material.SetRenderQueue(blends ? RenderQueue::transparent : mode == Cutout ? RenderQueue::alphaTest : -1);
}

void XAfterImageEffects::Describe(Class<XAfterImageEffects>& c) {
    using Self = XAfterImageEffects;
    c.Base<Component>()
        .Field("_OpenAfterImage", &Self::_OpenAfterImage)
        .Field("_AfterImageColor", &Self::_AfterImageColor)
        .Field("_SurvivalTime", &Self::_SurvivalTime)
        .Field("_IntervalTime", &Self::_IntervalTime)
        .Field("_Time", &Self::_Time)
        .Field("_InitialAlpha", &Self::_InitialAlpha)
        .Holds(&Self::_AfterImageList, &Self::_SkinnedMeshRenderer);
}

void XAfterImageEffects::Awake() {
    _SkinnedMeshRenderer = GetSceneObject().GetComponent<SkinnedMeshRenderer>();
}

void XAfterImageEffects::Update() {
    if (!_SkinnedMeshRenderer) _OpenAfterImage = false;
    // The copies stay in the list while this is off. Their age runs on in real time, so those that
    // have expired go at the first update after it is switched on again.
    if (!_OpenAfterImage) return;

    _Time += Clock::DeltaTime();
    if (_IntervalTime <= _Time + timeTolerance) Bake();
    std::erase_if(_AfterImageList, [](const AfterImage& image) { return !(image.Age() <= image._Duration); });
    for (AfterImage& image : _AfterImageList) FadeAndDraw(image);
}

void XAfterImageEffects::Bake() {
    // Starts from 0 without carrying the excess over: an interval of 0.2 with frames of 0.15 bakes
    // every 0.3 seconds.
    _Time = 0;
    const Ref<Material> original = _SkinnedMeshRenderer->GetSharedMaterial();
    if (!original) return;

    const AfterImage& image =
        _AfterImageList.emplace_back(New<Mesh>(), original->Clone(), GetTransform().GetWorldMatrix(), _InitialAlpha,
                                     Clock::RealTime(), _SurvivalTime);
    _SkinnedMeshRenderer->BakeMesh(*image._Mesh);
    SetMaterialRenderingMode(*image._Material, RenderingMode::Fade);
}

void XAfterImageEffects::FadeAndDraw(AfterImage& image) {
    // With the age at 0.1 and then 0.2 of the duration, an alpha of 1 becomes 0.9 and then 0.72. A
    // material without "_Color" is drawn unfaded until it expires.
    if (image._Material->HasProperty("_Color")) {
        // The fade compounds from frame to frame.
        image._Alpha *= Clamp01(1 - image.Age() / image._Duration);
        _AfterImageColor.a = image._Alpha;
        image._Material->SetMainColor(_AfterImageColor);
    }
    Graphics::DrawMesh(image._Mesh, image._Matrix, image._Material, GetSceneObject().GetLayer());
}

}  // namespace ringside
