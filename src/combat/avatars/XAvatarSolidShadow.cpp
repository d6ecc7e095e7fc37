/*
 * Finds the fighter that a shadow belongs to when the component starts, and tints the shadow's
 * material if asked to.
 */
#include "combat/avatars/XAvatarSolidShadow.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace ringside {

void XAvatarSolidShadow::Describe(Class<XAvatarSolidShadow>& c) {
    c.Base<Component>()
        .Field("groundHeight", &XAvatarSolidShadow::groundHeight, Access::SavedOnly)
        .Field("heightScale", &XAvatarSolidShadow::heightScale, Access::SavedOnly)
        .Field("localPositionY", &XAvatarSolidShadow::localPositionY, Access::SavedOnly)
        .Field("alpha", &XAvatarSolidShadow::alpha, Access::SavedOnly)
        .Field("scale", &XAvatarSolidShadow::scale, Access::SavedOnly)
        .Field("owner", &XAvatarSolidShadow::owner, Access::SavedOnly)
        .Field("heroComponent", &XAvatarSolidShadow::heroComponent, Access::SavedOnly);
}

void XAvatarSolidShadow::Start() {
    // Replaces any saved value, and is null when no parent has a fighter.
    heroComponent = GetSceneObject().GetComponentInParents<XActorComponent>();
    // An owner that was set beforehand is kept.
    if (!owner && heroComponent) owner = heroComponent->GetTransform();

    const auto renderer = GetSceneObject().GetComponent<Renderer>();
    const Ref<Material> material = renderer ? renderer->GetSharedMaterial() : nullptr;
    // The material is shared, so the tint and its alpha show on every renderer that uses it.
    // Without a renderer or material nothing happens.
    if (localPositionY && material) material->SetColor("_TintColor", {0.5f, 0.5f, 0.5f, alpha});
}

}  // namespace ringside
