/*
 * Builds avatars by joining the meshes of several parts on a copy of a skeleton, and keeps them in
 * a counted cache. Acquire looks for a cached avatar with the same skeleton and parts; failing
 * that, it loads the assets, has Dress assemble the avatar and stores it through AddCacheAvatar.
 * Callers with the same recipe share one object, and hand it back through DestroyAvatar with the
 * same name and paths. The cache and the root object above the avatars belong to the single
 * instance.
 */
#include "combat/avatars/XAvatarSystem.h"

#include "common/GLog.h"
#include "engine/animation/Animator.h"
#include "engine/core/CollectionView.h"
#include "engine/core/Text.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Instantiate.h"
#include "resources/XBundleManager.h"
#include "resources/XRes.h"

namespace ringside {
namespace {

// Where avatars wait, both newly built ones and cached ones whose pose is reset.
const Vector3 outOfSight = {10000, 10000, 10000};

// Null if the prefab is no scene object, or has no skinned renderer or no mesh; Dress then leaves
// the part out.
Ref<Mesh> MeshOf(const XAvatarElement& part) {
    const auto prefab = Cast<SceneObject>(part.Prefab);
    const auto renderer = prefab ? prefab->GetComponent<SkinnedMeshRenderer>() : nullptr;
    return renderer ? renderer->mesh : nullptr;
}

Ref<SkinnedMeshRenderer> AddRenderer(SceneObject& avatar) {
    // The renderer goes under a child named "Shape" if there is one, otherwise directly under the
    // avatar.
    const Ref<Transform> shape = avatar.GetTransform().Find("Shape");
    const Ref<SceneObject> object = SceneObject::Create("Renderer");
    object->GetTransform().SetParent(shape ? *shape : avatar.GetTransform());
    object->GetTransform().SetLocalScale({1, 1, 1});
    return object->AddComponent<SkinnedMeshRenderer>();
}

/// Gives a copy of the skeleton one renderer, with a submesh for each part.
void Dress(SceneObject& avatar, const std::vector<Ref<XAvatarElement>>& parts) {
    // Collected before AddRenderer adds its object, so that this cannot be taken for a bone. Of
    // several bones with one name, the first visited is kept.
    StringMap<Ref<Transform>> bonesByName;
    avatar.VisitTree(false, [&](SceneObject& bone) { bonesByName.emplace(bone.name, bone.GetTransform()); });
    avatar.GetTransform().SetPosition(outOfSight);

    const Ref<SkinnedMeshRenderer> renderer = AddRenderer(avatar);
    std::vector<Ref<Mesh>> meshes;
    Renderer::Materials materials;
    for (const Ref<XAvatarElement>& part : parts) {
        const Ref<Mesh> mesh = part ? MeshOf(*part) : nullptr;
        // Skips the part's materials and bones along with its mesh, so that the three lists stay
        // in step.
        if (!mesh) continue;
        meshes.push_back(mesh);
        materials.insert(materials.end(), part->SharedMaterials.begin(), part->SharedMaterials.end());
        // Exactly one bone for each bind pose, or every later one would be off. The root stands in for a missing one.
        for (size_t i = 0; i < mesh->bindPoses.size(); ++i) {
            // A mesh with 3 bind poses but only 2 bone names gets the root as its third bone.
            const auto bone = i < part->BoneNames.size() ? bonesByName.find(part->BoneNames[i]) : bonesByName.end();
            renderer->bones.push_back(bone != bonesByName.end() ? bone->second : Ref(avatar.GetTransform()));
        }
    }
    // The bones and materials were gathered in the same order as these meshes, and combining them
    // in another order would mix up the parts.
    renderer->mesh = Mesh::Combine(meshes);
    renderer->SetMaterials(std::move(materials));

    // A skeleton without an Animator keeps the renderer's rootBone as it was.
    if (const auto animator = avatar.GetComponent<Animator>()) {
        renderer->rootBone = animator->GetBoneTransform(HumanBone::Hips);
        animator->SetEnabled(false);
    }
}

}  // namespace

void XAvatarCacheInfo::Describe(Class<XAvatarCacheInfo>& c) {
    c.Field("prefab", &XAvatarCacheInfo::prefab, Access::ReadOnly)
        .Field("skeleton", &XAvatarCacheInfo::skeleton, Access::ReadOnly)
        .Field("elements", &XAvatarCacheInfo::elements, Access::ReadOnly)
        .Field("refCount", &XAvatarCacheInfo::refCount, Access::ReadOnly);
}

// Gives back one bundle reference for the skeleton and one for each part, unless the avatar is
// still in use. The object itself stays until Discard, which must come afterwards because it
// clears the paths read here.
bool XAvatarCacheInfo::TryUnloadAvatarAsset() const {
    if (refCount > 0) {
        GLog::LogError("Try Unload Avatar Faild refCount > 0  skelton:{0}", skeleton);
        return false;
    }
    XBundleManager::Instance().DoBundleInfoRecRef(Text::ToLower(skeleton));
    for (const std::string& element : elements) XBundleManager::Instance().DoBundleInfoRecRef(Text::ToLower(element));
    return true;
}

void XAvatarCacheInfo::Discard() {
    // The member is already empty when Destroy gets the object, so Find no longer returns this
    // entry.
    Destroy(std::exchange(prefab, nullptr));
    skeleton.clear();
    elements.clear();
}

void XAvatarSystem::Describe(Class<XAvatarSystem>& c) {
    c.Constructor<>()
        .Function("LoadAsync", &LoadAsync)
        .Function("LoadMultiAsync", &LoadMultiAsync)
        .Function("GetAvatar", &GetAvatar)
        .Function("TryGetCache",
                  [](const std::string& name, const Paths& elementList) {
                      // Only a question: the count stays as it is.
                      return static_cast<bool>(GetAvatar(name, elementList));
                  })
        .Function("DestroyAvatar", &DestroyAvatar)
        .Function("ResetCacheAvatar", &ResetCacheAvatar)
        .Function("TryResetCacheAvatar", &TryResetCacheAvatar)
        .Function("GetAllAvatarCache", [] { return New<CollectionView>(Instance(), Instance().cacheList); })
        .Holds(&XAvatarSystem::cacheList, &XAvatarSystem::immortalAvatarSystem);
}

Task<> XAvatarSystem::LoadAsync(std::string skeletonName, Paths elementList, Callback callback) {
    // The pose of a cached avatar is reset only if there is a callback to receive it.
    const Ref<SceneObject> avatar =
        co_await Acquire(std::move(skeletonName), std::move(elementList), static_cast<bool>(callback));
    // A failed load calls nothing back.
    if (avatar) callback(avatar);
}

Task<> XAvatarSystem::LoadMultiAsync(std::vector<Ref<XAvaterConfigure>> confs,
                                     Delegate<void(std::vector<Ref<SceneObject>>)> callback) {
    Instance().GetRoot();
    // Results keep the order of `confs`; a null entry or a failed build leaves a null in its
    // place.
    std::vector<Ref<SceneObject>> avatars(confs.size());
    std::vector<Task<Ref<SceneObject>>> builds(confs.size());
    for (size_t i = 0; i < confs.size(); ++i) {
        if (confs[i]) builds[i] = Acquire(confs[i]->skeleton, confs[i]->elements, true);
    }
    // Waiting starts only after every build has been created. The callback comes once, after the
    // last of them.
    for (size_t i = 0; i < confs.size(); ++i) {
        if (confs[i]) avatars[i] = co_await builds[i];
    }
    callback(avatars);
}

Task<Ref<SceneObject>> XAvatarSystem::Acquire(std::string skeletonName, Paths elementList, bool resetPose) {
    Instance().GetRoot();
    if (const Ref<XAvatarCacheInfo> cached = Instance().Find(skeletonName, elementList)) {
        // Each hit counts as one more user, to be matched by one DestroyAvatar.
        ++cached->refCount;
        if (resetPose) {
            Transform& pose = cached->prefab->GetTransform();
            pose.SetLocalScale({1, 1, 1});
            pose.SetPosition(outOfSight);
            pose.SetRotation({});
        }
        co_return cached->prefab;
    }

    std::vector<Ref<XAvatarElement>> parts;
    // Loaded one after another, in list order. A path that yields no part adds a null, which Dress
    // skips.
    for (const std::string& path : elementList) parts.push_back(Cast<XAvatarElement>(co_await XRes::LoadAsync(path)));
    const Ref<SceneObject> skeleton = co_await XRes::LoadAsync<SceneObject>(skeletonName);
    if (!skeleton) co_return nullptr;

    const Ref<SceneObject> avatar = Instantiate(skeleton);
    if (!avatar || parts.empty()) co_return nullptr;
    Dress(*avatar, parts);
    // The name and paths are moved into the cache as its key, so they must not be used after this.
    Instance().AddCacheAvatar(std::move(skeletonName), std::move(elementList), *avatar);
    co_return avatar;
}

// Does not raise the count, so the caller gains no claim on the avatar.
Ref<SceneObject> XAvatarSystem::GetAvatar(const std::string& name, const Paths& elementList) {
    const Ref<XAvatarCacheInfo> cached = Instance().Find(name, elementList);
    return cached ? cached->prefab : nullptr;
}

void XAvatarSystem::DestroyAvatar(const std::string& name, const Paths& elementList) {
    const Ref<XAvatarCacheInfo> cached = Instance().Find(name, elementList);
    if (!cached) return;
    --cached->refCount;
    // With two users, the first call lowers the count to 1 and the entry stays; the second reaches
    // 0, and the avatar is unloaded, destroyed and removed from the list.
    if (!cached->TryUnloadAvatarAsset()) return;
    cached->Discard();
    std::erase(Instance().cacheList, cached);
}

void XAvatarSystem::TryResetCacheAvatar() {
    for (const Ref<XAvatarCacheInfo>& cached : Instance().cacheList) {
        if (cached->TryUnloadAvatarAsset()) cached->Discard();
    }
}

void XAvatarSystem::ResetCacheAvatar() {
    // The list is emptied before the first avatar is destroyed. Counts are not consulted here,
    // unlike in DestroyAvatar.
    for (const Ref<XAvatarCacheInfo>& cached : std::exchange(Instance().cacheList, {})) cached->Discard();
}

Ref<XAvatarCacheInfo> XAvatarSystem::Find(const std::string& name, const Paths& elementList) const {
    const auto found = std::ranges::find_if(cacheList, [&](const Ref<XAvatarCacheInfo>& cached) {
        // A discarded entry has no prefab and so never matches. The order of the paths matters:
        // the same parts listed differently make another avatar.
        return cached->prefab && cached->skeleton == name && cached->elements == elementList;
    });
    return found == cacheList.end() ? nullptr : *found;
}

void XAvatarSystem::AddCacheAvatar(std::string skeletonName, Paths elementList, SceneObject& avatar) {
    // Cached avatars outlive a change of scene, as does the root that is created for them.
    avatar.KeepAcrossScenes();
    avatar.GetTransform().SetParent(GetRoot());

    const Ref<XAvatarCacheInfo> entry = New<XAvatarCacheInfo>();
    entry->prefab = avatar;
    entry->skeleton = std::move(skeletonName);
    entry->elements = std::move(elementList);
    if (cacheList.size() < MaxCacheCount) {
        cacheList.push_back(entry);
    } else {
        // When the cache is full, the new entry takes the first slot, and the avatar that was
        // there is destroyed.
        std::exchange(cacheList.front(), entry)->Discard();
    }
}

Transform& XAvatarSystem::GetRoot() {
    if (!immortalAvatarSystem) {
        const std::string& name = GetClass().GetName();
        // An object of this name that already exists is reused, so a second root is not created.
        // The result is remembered, and the search runs again only if that reference is empty.
        Ref<SceneObject> root = SceneObject::Find(name);
        if (!root) {
            root = SceneObject::Create(name);
            root->KeepAcrossScenes();
        }
        immortalAvatarSystem = root->GetTransform();
    }
    return *immortalAvatarSystem;
}

}  // namespace ringside
