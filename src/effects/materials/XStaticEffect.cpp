/*
 * Plays dissolve and ascend transitions by tweening one float on each material of an object's
 * renderers. All of them end in `Transit`, which sets the starting value at once, starts one tween
 * for each material and reports when the last is complete. The dissolve with given materials first
 * swaps in clones, and puts the saved materials back before it calls the callback.
 */
#include "effects/materials/XStaticEffect.h"

#include "engine/render/Renderer.h"
#include "engine/tween/ValueTween.h"

namespace ringside {
namespace {

/// What a dissolving clone takes over from the material that it replaces.
// clang-format off
constexpr std::string_view inheritedProperties[] = {
    "_MainTex", "_NormalMap", "_Mask", "_MatCap", "_RampDiff", "_LambertColor", "_Power", "_SpecCol", "_SpecPower",
    "_RoughtWrap", "_ReflectColor", "_ReflectPower", "_ReflectMulti", "_Occlusion", "_SideLightColor",
    "_SideLightScale", "_SideLightRange", "_SkinPowerRange", "_SkinLightColor", "_RimLightDir", "_RimPower",
    "_RimLightColor",
};
// clang-format on

Renderer::Materials Present(Renderer::Materials materials) {
    // Empty slots get no tween, so they must not be counted either, or the count in `Transit`
    // would not reach 0.
    std::erase_if(materials, [](const Ref<Material>& material) { return !material; });
    return materials;
}

/// Calls `done` after the last of the renderer's materials, and never when it has none.
void Transit(Renderer& renderer, std::string_view property, float duration, bool isIn, const Action& done) {
    const Renderer::Materials materials = Present(renderer.GetMaterials());
    // Shared by the tweens' callbacks, which run after this function has returned. With three
    // materials it goes 3, 2, 1, 0, and the third one calls `done`.
    const auto remaining = std::make_shared<size_t>(materials.size());
    for (const Ref<Material>& material : materials) {
        material->SetFloat(property, isIn ? 1 : 0);
        // Holds a view, not a copy, of the name, so its text must outlive the tween. The callers
        // here pass literals.
        const auto get = [property](Material& self) { return self.GetFloat(property); };
        const auto set = [property](Material& self, float value) { self.SetFloat(property, value); };
        const auto tween =
            New<ValueTween>(TweenProperty::Of(*material, get, set), ToComponents(isIn ? 0.f : 1.f), duration);
        // The two curves mirror each other in time: halfway through, the value is 0.125 both on
        // the way in from 1 and on the way out from 0.
        tween->SetEase(isIn ? Ease::OutCubic : Ease::InCubic);
        tween->SetCallback(TweenEvent::Complete, [remaining, done] {
            if (--*remaining == 0) done();
        });
    }
}

// Takes opaque shaders, which queue before the alpha-tested ones, except the standard one.
bool IsReplaceable(const Ref<Material>& material) {
    if (!material || !material->GetShader()) return false;
    const Shader& shader = *material->GetShader();
    return shader.GetRenderQueue() < RenderQueue::alphaTest && shader.name != Shader::standard;
}

Ref<Material> StandIn(const Material& model, const Material& replaced) {
    const Ref<Material> clone = model.Clone();
    for (const std::string_view property : inheritedProperties) {
        // A property that the replaced material lacks keeps the model's value.
        if (const Ref<Texture>* texture = replaced.FindTexture(property)) clone->SetTexture(property, *texture);
        if (const Vector4* value = replaced.FindVector(property)) clone->SetVector(property, *value);
    }
    return clone;
}

// Takes the callback by value, since it has to last beyond the caller's return.
Task<> CallAfter(float seconds, Action callback) {
    co_await Seconds(seconds);
    callback();
}

}  // namespace

void XStaticEffect::Describe(Class<XStaticEffect>& c) {
    using Materials = const std::vector<Ref<Material>>&;
    c.Base<Component>()
        .Function("Dissolve", Overload<SceneObject&, float, bool, const Action&>(&Dissolve))
        .Function("Dissolve", Overload<Materials, SceneObject&, float, bool, const Action&>(&Dissolve))
        .Function("Ascend", &Ascend);
}

bool XStaticEffect::Dissolve(SceneObject& go, float duration, bool inOut, const Action& callback) {
    for (const Ref<Renderer>& renderer : go.GetComponentsInChildren<Renderer>()) {
        Transit(*renderer, "_Amount", duration, inOut, callback);
    }
    return true;
}

bool XStaticEffect::Dissolve(const std::vector<Ref<Material>>& mats, SceneObject& go, float duration, bool isIn,
                             const Action& callback) {
    if (mats.empty()) return false;
    if (!mats[0]) throw Error("the material to dissolve with is missing");

    std::vector<std::pair<Ref<Renderer>, Renderer::Materials>> saved;
    for (const Ref<Renderer>& renderer : go.GetComponentsInChildren<Renderer>()) {
        Renderer::Materials clones;
        for (const Ref<Material>& material : renderer->GetSharedMaterials()) {
            if (IsReplaceable(material)) clones.push_back(StandIn(*mats[0], *material));
        }
        if (clones.empty()) continue;
        // Saved before the clones go in, as this is what gets restored at the end.
        saved.emplace_back(renderer, renderer->GetSharedMaterials());
        renderer->SetMaterials(std::move(clones));
    }
    // No tween will run in this case, so the callback is timed here to come after the same
    // duration.
    if (saved.empty()) CallAfter(duration, callback);

    // Only the first to arrive restores, so that what a callback does to the materials stands.
    const Action restore = [pending = saved, callback]() mutable {
        for (const auto& [renderer, materials] : std::exchange(pending, {})) {
            // The renderer may have been destroyed while the transition ran.
            if (renderer) renderer->SetMaterials(materials);
        }
        callback();
    };
    // Starts after all the swaps, so the tweens run on the clones. The restoring action has its
    // own copy of the list, which leaves this one intact for the loop.
    for (const auto& [renderer, materials] : saved) Transit(*renderer, "_Amount", duration, isIn, restore);
    return true;
}

bool XStaticEffect::Ascend(SceneObject& go, float duration, bool inOut, bool flip, const Action& callback) {
    for (const Ref<Renderer>& renderer : go.GetComponentsInChildren<Renderer>()) {
        for (const Ref<Material>& material : Present(renderer->GetMaterials())) {
            Vector4 offset = material->GetVector("_VertexOff");
            // Keeps the size and sets just the sign, so repeated calls don't turn it back and
            // forth: 0.3 and -0.3 both become -0.3 without `flip`.
            offset.x = std::copysign(offset.x, flip ? 1.f : -1.f);
            material->SetVector("_VertexOff", offset);
        }
        Transit(*renderer, "_TranProgress", duration, inOut, callback);
    }
    return true;
}

}  // namespace ringside
