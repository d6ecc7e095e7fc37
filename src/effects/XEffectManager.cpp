/*
 * Spawns effects from cached templates, keeps a register of the live ones and takes them back. The
 * effect generators pack their arguments into a Request; a loaded template is used at once, and
 * otherwise a coroutine waits for it. Both ways meet in Spawn, which takes an instance, gives it
 * an id, counts it against the cap of its path, initialises it and calls back. DestroyEffect
 * undoes the registration and parks the instance for reuse. Bullets have a cache of their own, and
 * the clearing methods empty both.
 */
#include "effects/XEffectManager.h"

#include "common/MemoryClass.h"
#include "engine/assets/Assets.h"
#include "engine/core/CollectionView.h"

namespace ringside {
namespace {

using Limits = InstanceCaches::Limits;

Ref<CollectionView> ViewOf(const Ref<InstanceCaches>& caches) {
    return New<CollectionView>(*caches, caches->GetEntries());
}

}  // namespace

// What a caller asked for, held by value so that it can outlast a wait for the template. The
// generators fill it as an aggregate, so the order of the fields matters; those left out at the
// end are value-initialised, which leaves the owner empty for WhereItIs.
struct XEffectManager::Request {
    enum class Place { UnderOwner, InTheWorld, WhereItIs };

    void Initialize(XEffectComponent& effect, const Ref<SceneObject>& prefab) const {
        // A timed effect whose owner is gone is placed as if none had been given. With UnderOwner
        // it then takes its own transform as the anchor and keeps its position.
        const Ref<SceneObject> present = HasLostOwner() ? nullptr : owner;
        switch (place) {
            case Place::UnderOwner: effect.Initialize(present, prefab, time); break;
            case Place::InTheWorld: effect.Initialize(present, position, rotation, prefab, time); break;
            case Place::WhereItIs: effect.Initialize(effect.GetSceneObject(), prefab, time); break;
        }
    }

    /// Given, but gone or going.
    bool HasLostOwner() const { return owner.Get() && (!owner || owner->IsBeingDestroyed()); }
    /// Nothing would ever end a looping effect of such an owner. A timed one plays where it is, and ends by time.
    bool IsRefused() const { return HasLostOwner() && time < 0; }

    Place place;
    float time;
    Callback callback;
    Ref<SceneObject> owner;
    Vector3 position;
    Quaternion rotation;
};

// The two script forms of GenerateAsync that take a path accept a last flag and ignore it. Whether
// the callback comes within the call depends on whether the template is loaded.
void XEffectManager::Describe(Class<XEffectManager>& c) {
    using Self = XEffectManager;
    c.Constructor<>()
        .StaticProperty("Instance", [] { return Ref(Instance()); })
        .Field("objectContainer", &Self::objectContainer, Access::ScriptOnly)
        .PlainProperty("EffectGlobalId", [](Self& self) { return self._effectGlobalId; })
        .PlainProperty("MaxEffectCacheCount", [](Self& self) { return self._cacheList->GetLimits().cacheCount; })
        .PlainProperty("MaxEffectQueueCount", [](Self& self) { return self._cacheList->GetLimits().queueCount; })
        .PlainProperty("EffectQueueTimeThreshold", [](Self& self) { return self._cacheList->GetLimits().idleSeconds; })
        .PlainProperty("MaxBulletCacheCount", [](Self& self) { return self._bulletCacheList->GetLimits().cacheCount; })
        .PlainProperty("MaxBullectQueueCount", [](Self& self) { return self._bulletCacheList->GetLimits().queueCount; })
        .PlainProperty("BulletQueueTimeThreshold",
                       [](Self& self) { return self._bulletCacheList->GetLimits().idleSeconds; })
        .Method<&Self::InitialCacheStrategy>("InitialCacheStrategy")
        .Method<&Self::PreloadEffectPrefabs>("PreloadEffectPrefabs")
        .Method<&Self::SetMaxEffectCount>("SetMaxEffectCount")
        .Method<&Self::ClearCache>("ClearCache")
        .Method<&Self::ClearQueueInCache>("ClearQueueInCache")
        .Method("GetCacheList", [](Self& self) { return ViewOf(self._cacheList); })
        .Method("GetBulletCacheList", [](Self& self) { return ViewOf(self._bulletCacheList); })
        .Method("GetMap", [](Self& self) { return New<CollectionView>(self, self._map.GetMap()); })
        .Method("GetMaxEffectCountDic", [](Self& self) { return New<CollectionView>(self, self._maxEffectCountDic); })
        .Method("GetCurrentEffectCountDic",
                [](Self& self) { return New<CollectionView>(self, self._currentEffectCountDic); })
        .Function("Destroy", [](int effectId) { Instance().DestroyEffect(effectId); })
        .Function("GetEffect", &GetEffect)
        .Function(
            "GenerateAsync",
            [](const Ref<SceneObject>& owner, Vector3 position, Quaternion rotation, std::string_view path, float time,
               const Callback& callback,
               bool /*isSync*/) { GenerateAsync(owner, position, rotation, path, time, callback); },
            false)
        .Function(
            "GenerateAsync",
            [](const Ref<SceneObject>& parent, std::string_view path, float time, const Callback& callback,
               bool /*isSync*/) { GenerateAsync(parent, path, time, callback); },
            false)
        .Function("GenerateAsync", Overload<Ref<SceneObject>, float, Callback>(&GenerateAsync))
        .Function("GenerateBulletSubEffectAsync", &GenerateBulletSubEffectAsync)
        .Holds(&Self::_cacheList, &Self::_bulletCacheList);
    DescribeBullets(c);
}

XEffectManager& XEffectManager::Instance() {
    if (XEffectManager* manager = Services::Find<XEffectManager>()) return *manager;
    XEffectManager& manager = Services::Make<XEffectManager>();
    // Replaces the limits that the caches are constructed with by those for the device, before the
    // manager is handed out.
    manager.InitialCacheStrategy();
    return manager;
}

void XEffectManager::InitialCacheStrategy() {
    _cacheList->Reset(IsLowMemoryDevice() ? Limits{15, 4, 8} : Limits{64, 8, 20});
    _bulletCacheList->Reset(IsLowMemoryDevice() ? Limits{6, 2, 8} : Limits{15, 4, 20});
}

void XEffectManager::Spawn(CacheBase& entry, const Request& request) {
    // Refused before Take, so that no instance is taken for it.
    if (request.IsRefused()) return void(request.callback.Try(nullptr));

    const std::string& path = entry.effectPath;
    const auto cap = _maxEffectCountDic.find(path);
    const bool isCapped = cap != _maxEffectCountDic.end();
    // With a cap of 3, two live effects leave room and three don't. Paths without a cap aren't
    // counted.
    const bool hasRoom = !isCapped || _currentEffectCountDic[path] < cap->second;

    const auto effect = Cast<XEffectComponent>(_cacheList->Take(entry, ClassOf<XEffectComponent>(), hasRoom).instance);
    if (effect) {
        effect->resPath = path;
        effect->gid = _effectGlobalId++;
        _map.Add(effect->gid, effect);
        if (isCapped) ++_currentEffectCountDic[path];
        // After a failed start DestroyEffect sets gid to 0, so the test below calls back with
        // none.
        if (!Guarded([&] { request.Initialize(*effect, entry.prefab); })) DestroyEffect(effect);
    }
    request.callback.Try(effect && effect->gid > 0 ? effect : nullptr);
}

void XEffectManager::Spawn(std::string_view path, const Request& request) {
    // The usual case goes without a coroutine, and so without an allocation.
    if (const Ref<CacheBase> entry = _cacheList->Find(path); entry && !entry->loading) {
        Spawn(*entry, request);
    } else {
        SpawnWhenReady(_cacheList->Load(std::string(path)), request);
    }
}

// Takes its arguments by value, because they must live on in the coroutine after the caller has
// returned.
Task<> XEffectManager::SpawnWhenReady(Task<Ref<CacheBase>> ready, Request request) {
    const Ref<CacheBase> entry = co_await ready;
    if (!entry->prefab) co_return request.callback(nullptr);
    // The owner may have gone during the wait, so Spawn tests it only now.
    Spawn(*entry, request);
}

void XEffectManager::GenerateAsync(const Ref<SceneObject>& owner, const Vector3& position, const Quaternion& rotation,
                                   std::string_view effectPath, float time, const Callback& callback) {
    Instance().Spawn(effectPath, {Request::Place::InTheWorld, time, callback, owner, position, rotation});
}

void XEffectManager::GenerateAsync(const Ref<SceneObject>& parent, std::string_view effectPath, float time,
                                   const Callback& callback) {
    Instance().Spawn(effectPath, {Request::Place::UnderOwner, time, callback, parent});
}

Task<> XEffectManager::GenerateAsync(Ref<SceneObject> effectPrefab, float time, Callback callback) {
    if (!effectPrefab) co_return callback(nullptr);
    // No owner is given, so IsRefused lets even a looping effect through; Initialize then makes
    // the effect its own owner.
    const Request request{Request::Place::WhereItIs, time, callback};
    co_await Instance().SpawnWhenReady(Instance()._cacheList->Adopt(effectPrefab), request);
}

Task<> XEffectManager::GenerateBulletSubEffectAsync(Ref<SceneObject> parent, Ref<SceneObject> effectPrefab, float time,
                                                    Callback callback) {
    if (!effectPrefab) co_return callback(nullptr);
    // With a parent in the request, a looping effect is refused if that parent is gone by the time
    // the template is ready.
    const Request request{Request::Place::UnderOwner, time, callback, parent};
    co_await Instance().SpawnWhenReady(Instance()._cacheList->Adopt(effectPrefab), request);
}

void XEffectManager::PreloadEffectPrefabs(std::vector<std::string> resList, Delegate<void(bool)> callback) {
    _cacheList->Preload(std::move(resList), std::move(callback));
}

void XEffectManager::DestroyEffect(const Ref<XEffectComponent>& effect, bool destroyed) {
    if (!effect || effect->gid < 1) return;
    // The id is cleared first, so that a second call, or the one from OnDestroy, ends at the test
    // above.
    if (_map.Remove(std::exchange(effect->gid, 0))) {
        const auto live = _currentEffectCountDic.find(effect->resPath);
        if (live != _currentEffectCountDic.end() && live->second > 0) --live->second;
    }
    if (destroyed) return;
    // Needed for calls that don't come through Recycle: with a start time still above 0, the next
    // activation could recycle the effect instead of playing it.
    effect->EndPlay();
    _cacheList->Park(*effect, effect->resPath, objectContainer);
}

// Walks a copy because DestroyEffect removes from the map. The unloading comes last, when the live
// effects and the parked instances have been let go.
void XEffectManager::ClearQueueInCache() {
    // Unregistered at once, so that none is parked or counted in what is left of the frame.
    for (const auto& [id, effect] : std::map(_map.GetMap())) {
        if (effect) Destroy(effect->GetSceneObject());
        DestroyEffect(effect, true);
    }
    _cacheList->Drain();
    _bulletCacheList->Drain();
    _currentEffectCountDic.clear();
    Assets::UnloadUnused();
}

void XEffectManager::ClearCache() {
    DestroyAllBullet();
    if (objectContainer) {
        for (const Ref<Transform>& child : objectContainer->GetChildren()) Destroy(child->GetSceneObject());
    }
    ClearQueueInCache();
    // Resetting to the present limits drops the entries and keeps the limits.
    _cacheList->Reset(_cacheList->GetLimits());
    _bulletCacheList->Reset(_bulletCacheList->GetLimits());
    // The id counter runs on, so an id from before can't match a later effect.
    _map = {};
}

}  // namespace ringside
