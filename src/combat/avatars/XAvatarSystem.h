#pragma once

#include "combat/avatars/XAvatarAssets.h"
#include "engine/scene/SceneObject.h"

namespace ringside {

/// One assembled avatar, and how many users it has.
class XAvatarCacheInfo : public Object {
public:
    static void Describe(Class<XAvatarCacheInfo>& c);

    /// Gives back the bundle references that its build took. While it has users it logs an error and fails.
    bool TryUnloadAvatarAsset() const;
    /// Destroys the avatar and forgets its key.
    void Discard();

    Ref<SceneObject> prefab;
    std::string skeleton;
    std::vector<std::string> elements;
    int refCount = 1;
};

/// Assembles characters from a skeleton template and parts, as one skinned mesh, and keeps them across scenes.
///
/// The key is the skeleton's path and the parts' paths in order. It stands for one object in the world, which all who
/// ask for it share. A new avatar arrives far out of sight, with its animator disabled.
class XAvatarSystem : public Object {
public:
    using Paths = std::vector<std::string>;
    using Callback = Delegate<void(Ref<SceneObject>)>;

    /// In a full cache each new avatar takes the first place, and destroys the one there.
    static constexpr size_t MaxCacheCount = 100;

    static void Describe(Class<XAvatarSystem>& c);

    /// A cached avatar is handed out within the call. There is no callback without a skeleton or without part paths;
    /// parts that fail to load are left out.
    static Task<> LoadAsync(std::string skeletonName, Paths elementList, Callback callback);
    /// Calls back once, in the order of the recipes, with none for each avatar that cannot be built.
    static Task<> LoadMultiAsync(std::vector<Ref<XAvaterConfigure>> confs,
                                 Delegate<void(std::vector<Ref<SceneObject>>)> callback);

    /// Counts as no use.
    static Ref<SceneObject> GetAvatar(const std::string& name, const Paths& elementList);
    /// Gives one use back. The last releases the avatar and its bundle references.
    static void DestroyAvatar(const std::string& name, const Paths& elementList);
    /// Releases the avatars without users. Their entries stay, empty.
    static void TryResetCacheAvatar();
    /// Destroys every avatar, and leaves the bundle references as they are.
    static void ResetCacheAvatar();

private:
    static XAvatarSystem& Instance() { return Service<XAvatarSystem>(); }
    static Task<Ref<SceneObject>> Acquire(std::string skeletonName, Paths elementList, bool resetPose);

    Ref<XAvatarCacheInfo> Find(const std::string& name, const Paths& elementList) const;
    void AddCacheAvatar(std::string skeletonName, Paths elementList, SceneObject& avatar);
    Transform& GetRoot();

    std::vector<Ref<XAvatarCacheInfo>> cacheList;
    Ref<Transform> immortalAvatarSystem;
};

}  // namespace ringside
