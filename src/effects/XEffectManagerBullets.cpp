// The effect manager's bullet half: the one place where effects depend on combat.
#include "combat/bullets/XBulletComponent.h"
#include "effects/XEffectManager.h"
#include "engine/core/CollectionView.h"

namespace ringside {
namespace {

using Targets = XBulletComponent::Targets;
using HitCallback = XBulletComponent::HitCallback;

/// Puts the bullet at its start and fires it. Between players the flight time follows from the speed, in whole
/// milliseconds, and is written into `property`.
void Launch(XBulletComponent& bullet, const XEffectManager::Shot& shot) {
    // A directional shot comes without a property, so it flies with the one the bullet already
    // carries; an aimed shot brings its own.
    const Ref<XBulletProperty> property = shot.isDirection ? bullet.property : shot.property;
    if (!property) throw Error("property is Null");
    // `aim` is a direction in one case and the destination itself in the other. With speed 10,
    // time 2 and aim (1, 0, 0), a directional shot from the origin ends at (20, 0, 0).
    const Vector3 dest = shot.isDirection ? shot.position + shot.aim * property->speed * property->time : shot.aim;

    bullet.GetTransform().SetParent(nullptr);
    bullet.GetTransform().SetPosition(shot.position);
    // Faces left when the destination lies to the left, and also when it is straight above or
    // below, where both x are equal.
    bullet.GetTransform().SetEulerAngles({0, dest.x <= shot.position.x ? 180 : 0, 0});
    // A speed of 0 would divide by zero. Distance 5 at speed 3 takes 1.6667 seconds, which rounds
    // to 1667 milliseconds and is stored as 1.667.
    if (shot.isPvp && property->speed != 0) {
        property->time =
            static_cast<float>(RoundToInt(glm::distance(shot.position, dest) / property->speed * 1000)) * 0.001f;
    }
    bullet.Fire(dest, property, shot.hitTargets, shot.callback);
}

Task<> ShootInDirection(bool isPvp, std::string path, Vector3 position, Vector3 dir, HitCallback callback,
                        Targets hitTargets, XEffectManager::BulletCallback loadDone) {
    XEffectManager::Shot shot = {isPvp, position, dir, true, nullptr, std::move(callback), std::move(hitTargets)};
    return XEffectManager::GenerateBulletAsync(std::move(path), std::move(shot), std::move(loadDone));
}

Task<> ShootAt(bool isPvp, std::string path, Vector3 position, Vector3 dest, Ref<XBulletProperty> property,
               HitCallback callback, Targets hitTargets, XEffectManager::BulletCallback loadDone) {
    XEffectManager::Shot shot = {
        isPvp, position, dest, false, std::move(property), std::move(callback), std::move(hitTargets)};
    return XEffectManager::GenerateBulletAsync(std::move(path), std::move(shot), std::move(loadDone));
}

}  // namespace

void XEffectManager::DescribeBullets(Class<XEffectManager>& c) {
    using Self = XEffectManager;
    c.Method("PreloadBulletPrefabs",
             [](Self& self, std::vector<std::string> resList, Delegate<void(bool)> callback) {
                 self._bulletCacheList->Preload(std::move(resList), std::move(callback));
             })
        .Method<&Self::BulletFixedUpdate>("BulletFixedUpdate")
        .Method("GetBulletMap", [](Self& self) { return New<CollectionView>(self, self._bulletMap.GetMap()); })
        .Method("GetDestroyMap", [](Self& self) { return New<CollectionView>(self, self._destroyMap); })
        .Function("FixedUpdate", [](float fFixedDeltaTime) { Instance().BulletFixedUpdate(fFixedDeltaTime); })
        .Function("GetBullet", [](int id) { return Instance()._bulletMap.Find(id); })
        .Function("DestroyBullet", [](int id) { Instance().DestroyBullet(Instance()._bulletMap.Find(id)); })
        .Function("DestroyAllBullet", [] { Instance().DestroyAllBullet(); })
        .Function("GenerateBulletAsync", &ShootInDirection)
        .Function("GenerateBulletAsync", &ShootAt, nullptr)
        .Holds(&Self::_bulletMap, &Self::_destroyMap);
}

Task<> XEffectManager::GenerateBulletAsync(std::string path, Shot shot, BulletCallback loadDone) {
    const Task<Ref<CacheBase>> load = Instance()._bulletCacheList->Load(std::move(path));
    // Has to be read before the await, since afterwards the load is done in either case.
    const bool hasWaited = !load.IsDone();
    const Ref<CacheBase> entry = co_await load;
    // As with effects, an entry whose load has failed stays until the next request.
    if (hasWaited && !entry->prefab) co_return loadDone(nullptr);

    const Ref<XBulletComponent> bullet = Instance().TakeBullet(*entry);
    // A launch that throws, as for a missing property, sends the bullet back at once. That sets
    // its gid to 0, so the line below reports null, as it does for a bullet already recycled while
    // it was being fired.
    if (bullet && !Guarded([&] { Launch(*bullet, shot); })) Instance().DestroyBullet(bullet);
    loadDone(bullet && bullet->gid > 0 ? bullet : nullptr);
}

// Gives null when the instance taken from the cache has no bullet component. Otherwise the bullet
// gets a fresh id and is entered in the map, where it stays until it is recycled.
Ref<XBulletComponent> XEffectManager::TakeBullet(CacheBase& entry) {
    const auto [instance, isReused] = _bulletCacheList->Take(entry, ClassOf<XBulletComponent>());
    Ref<XBulletComponent> bullet = Cast<XBulletComponent>(instance);
    // A new one has done this as it woke.
    if (bullet && isReused) bullet->CreateSubEffect();
    if (!bullet) return nullptr;
    bullet->resPath = entry.effectPath;
    bullet->gid = _effectGlobalId++;
    _bulletMap.Add(bullet->gid, bullet);
    return bullet;
}

void XEffectManager::BulletFixedUpdate(float fFixedDeltaTime) {
    // By id, since a callback may spawn and recycle. What it spawns flies from the next step.
    const auto& live = _bulletMap.GetMap();
    // Ids are handed out in rising order, so this one marks the end of the step. With bullets 3, 5
    // and 7 alive and 8 next, a bullet spawned by 3 becomes 8 and the loop stops before it.
    const int firstNewId = _effectGlobalId;
    for (auto next = live.begin(); next != live.end() && next->first < firstNewId;) {
        // A copy, since the step may remove this entry from the map. The next bullet is then
        // looked up by id, so no iterator has to outlive the callback.
        const auto [id, bullet] = *next;
        if (bullet) Guarded([&] { bullet->ForceFixedUpdate(fFixedDeltaTime); });
        next = live.upper_bound(id);
    }
    // Each recycle takes its bullet off the list.
    while (!_destroyMap.empty()) DestroyBullet(Ref(_destroyMap.front()));
}

// Puts off the recycling to the end of the fixed step. A bullet that has already been recycled has
// gid 0 and is not queued again.
void XEffectManager::AddDestroyBullet(const Ref<XBulletComponent>& bullet) {
    if (bullet->gid > 0) _destroyMap.push_back(bullet);
}

void XEffectManager::DestroyBullet(const Ref<XBulletComponent>& bullet) {
    // Comes before the check below, so that null and already recycled entries leave the list too;
    // otherwise the loop in `BulletFixedUpdate` would not end.
    std::erase(_destroyMap, bullet);
    if (!bullet || bullet->gid < 1) return;
    // The gid drops to 0 before the shot ends, so a second call for the same bullet from within
    // `EndShot` turns back at the check above.
    _bulletMap.Remove(std::exchange(bullet->gid, 0));
    bullet->EndShot();
    _bulletCacheList->Park(*bullet, bullet->resPath, objectContainer);
}

void XEffectManager::DestroyAllBullet() {
    // Walks a copy, since recycling changes the map. An id that is gone by its turn, because an
    // earlier bullet's end took it along, is skipped.
    for (const auto& [id, bullet] : std::map(_bulletMap.GetMap())) {
        if (_bulletMap.Remove(id)) DestroyBullet(bullet);
    }
    _destroyMap.clear();
}

}  // namespace ringside
