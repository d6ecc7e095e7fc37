#pragma once

#include "effects/InstanceCaches.h"
#include "effects/XEffectComponent.h"
#include "engine/core/Text.h"

namespace ringside {

class XBulletComponent;
class XBulletProperty;

/// Spawns, pools and recycles effects and bullets by the paths of their templates. A live one has an id from 1 up that
/// is never given out again.
///
/// A spawn calls back with the effect, or with none when the template is missing or is no effect, when its path is
/// at its cap, or when its owner has been destroyed. It does so within the call when the template is loaded. `time` is
/// as `XEffectComponent::Initialize` takes it.
class XEffectManager : public Object {
public:
    using Callback = Delegate<void(Ref<XEffectComponent>)>;
    using BulletCallback = Delegate<void(Ref<XBulletComponent>)>;

    struct Shot {
        /// Between players, the flight time follows from the distance and the speed.
        bool isPvp = false;
        Vector3 position;
        /// The destination; or a direction, in which the bullet flies by the property that it has.
        Vector3 aim;
        bool isDirection = false;
        Ref<XBulletProperty> property;
        Delegate<bool(Ref<XBulletComponent>, Ref<Transform>)> callback;
        std::vector<Ref<Transform>> hitTargets;
    };

    static void Describe(Class<XEffectManager>& c);

    static XEffectManager& Instance();

    /// Sets the limits by the device's memory, and forgets the caches.
    void InitialCacheStrategy();

    static void GenerateAsync(const Ref<SceneObject>& owner, const Vector3& position, const Quaternion& rotation,
                              std::string_view effectPath, float time, const Callback& callback);
    static void GenerateAsync(const Ref<SceneObject>& parent, std::string_view effectPath, float time,
                              const Callback& callback);
    /// From a template at hand, pooled under its name. The effect is its own owner.
    static Task<> GenerateAsync(Ref<SceneObject> effectPrefab, float time, Callback callback);
    static Task<> GenerateBulletSubEffectAsync(Ref<SceneObject> parent, Ref<SceneObject> effectPrefab, float time,
                                               Callback callback);

    void PreloadEffectPrefabs(std::vector<std::string> resList, Delegate<void(bool)> callback);
    /// No new instance of the path is made while this many are live.
    void SetMaxEffectCount(const std::string& effectPath, int maxCount) { _maxEffectCountDic[effectPath] = maxCount; }

    static Ref<XEffectComponent> GetEffect(int id) { return Instance()._map.Find(id); }
    /// Unregisters the effect and, unless it is being `destroyed`, parks it. It raises no event, and does nothing to an
    /// effect that is not registered.
    void DestroyEffect(const Ref<XEffectComponent>& effect, bool destroyed = false);
    void DestroyEffect(int effectId) { DestroyEffect(_map.Find(effectId)); }

    /// Fires a bullet and calls back with it, or with none.
    static Task<> GenerateBulletAsync(std::string path, Shot shot, BulletCallback loadDone);
    /// Moves every live bullet, and then recycles those that are waiting for it.
    void BulletFixedUpdate(float fFixedDeltaTime);
    /// Has the bullet recycled at the end of the present bullet step, or else of the next.
    void AddDestroyBullet(const Ref<XBulletComponent>& bullet);
    /// Recycles the bullet now, which is safe from any callback.
    void DestroyBullet(const Ref<XBulletComponent>& bullet);
    void DestroyAllBullet();

    /// Destroys the live effects and all that is parked, and lets go of the bundles.
    void ClearQueueInCache();
    /// Also ends the bullets, empties the container and forgets the caches.
    void ClearCache();

    /// Where instances are parked.
    Ref<Transform> objectContainer;

private:
    struct Request;

    /// Takes an effect, registers and initialises it, and calls back.
    void Spawn(CacheBase& entry, const Request& request);
    /// The same, once the path's template is there.
    void Spawn(std::string_view path, const Request& request);
    Task<> SpawnWhenReady(Task<Ref<CacheBase>> ready, Request request);

    static void DescribeBullets(Class<XEffectManager>& c);
    Ref<XBulletComponent> TakeBullet(CacheBase& entry);

    void TearDown() override { _map = {}; }

    int _effectGlobalId = 1;
    Ref<InstanceCaches> _cacheList = New<InstanceCaches>(InstanceCaches::Limits{20, 4, 10});
    Ref<InstanceCaches> _bulletCacheList = New<InstanceCaches>(InstanceCaches::Limits{10, 4, 10});
    InstanceRegistry<XEffectComponent> _map;
    InstanceRegistry<XBulletComponent> _bulletMap;
    std::vector<Ref<XBulletComponent>> _destroyMap;
    StringMap<int> _maxEffectCountDic;
    StringMap<int> _currentEffectCountDic;
};

/// Keeps the manager within reach of whoever inspects the scene.
class XEffectInspectorGUI : public Component {
public:
    static void Describe(Class<XEffectInspectorGUI>& c) {
        c.Base<Component>().Field("manager", &XEffectInspectorGUI::manager, Access::ReadOnly);
    }

    Ref<XEffectManager> manager;

private:
    void Start() override { manager = XEffectManager::Instance(); }
};

}  // namespace ringside
