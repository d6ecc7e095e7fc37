#include "effects/InstanceCaches.h"

#include "engine/scene/Instantiate.h"
#include "resources/XRes.h"

namespace ringside {

void CacheBase::Describe(Class<CacheBase>& c) {
    c.Field("effectPath", &CacheBase::effectPath, Access::ReadOnly)
        .Field("prefab", &CacheBase::prefab, Access::ReadOnly)
        .Field("loading", &CacheBase::loading, Access::ReadOnly)
        .Field("createTime", &CacheBase::createTime, Access::ReadOnly)
        .Field("queue", &CacheBase::queue, Access::ReadOnly);
}

void CacheBase::TrimTo(size_t count) {
    for (; queue.size() > count; queue.erase(queue.begin())) {
        if (queue.front()) Destroy(queue.front()->GetSceneObject());
    }
}

void CacheBase::Release() {
    TrimTo(0);
    prefab = nullptr;
    loading = false;
    createTime = 0;
}

void InstanceCaches::Reset(Limits limits) {
    _limits = limits;
    _entries.clear();
}

Ref<CacheBase> InstanceCaches::Find(std::string_view path) {
    const auto found = std::ranges::find(_entries, path, &CacheBase::effectPath);
    if (found == _entries.end()) return nullptr;
    (*found)->createTime = Clock::Time();
    return *found;
}

Ref<CacheBase> InstanceCaches::Add(std::string_view path) {
    const Ref<CacheBase> added = New<CacheBase>();
    added->effectPath = path;
    added->createTime = Clock::Time();

    if (std::ssize(_entries) < _limits.cacheCount) {
        _entries.push_back(added);
    } else if (!_entries.empty()) {
        // The list stays in order of last use, and the newcomer takes the place of the least recent.
        std::ranges::stable_sort(_entries, {}, &CacheBase::createTime);
        _entries.front()->Release();
        _entries.front() = added;
    }

    for (const Ref<CacheBase>& entry : _entries) {
        if (Clock::Time() - entry->createTime > _limits.idleSeconds) entry->TrimTo(_limits.queueCount);
    }
    return added;
}

void InstanceCaches::FinishLoad(CacheBase& entry, const Ref<Object>& asset) {
    entry.prefab = Cast<SceneObject>(asset);
    entry.loading = false;
    entry._holdsBundle = static_cast<bool>(asset);
}

Task<Ref<CacheBase>> InstanceCaches::Load(std::string path) {
    Ref<CacheBase> entry = Find(path);
    if (!entry) {
        entry = Add(path);
        entry->loading = true;
        FinishLoad(*entry, co_await XRes::LoadAsync<SceneObject>(path));
    }
    co_await Until([&] { return !entry->loading; });
    co_return entry;
}

Task<Ref<CacheBase>> InstanceCaches::Adopt(Ref<SceneObject> prefab) {
    Ref<CacheBase> entry = Find(prefab->name);
    if (!entry) entry = Add(prefab->name);
    co_await Until([&] { return !entry->loading; });
    if (!entry->prefab) entry->prefab = prefab;
    co_return entry;
}

Task<> InstanceCaches::Preload(std::vector<std::string> paths, Delegate<void(bool)> callback) {
    std::vector<Ref<CacheBase>> wanted;
    for (const std::string& path : paths) {
        Ref<CacheBase> entry = Find(path);
        if (!entry) entry = Add(path);
        if (!entry->prefab && !std::exchange(entry->loading, true)) wanted.push_back(entry);
    }

    if (wanted.empty()) co_await NextFrame();
    for (const Ref<CacheBase>& entry : wanted) FinishLoad(*entry, co_await XRes::LoadAsync(entry->effectPath));
    callback(true);
}

InstanceCaches::Taken InstanceCaches::Take(CacheBase& entry, const ClassInfo& kind, bool mayInstantiate) {
    Taken taken{.isReused = !entry.queue.empty()};
    if (taken.isReused) {
        taken.instance = std::move(entry.queue.front());
        entry.queue.erase(entry.queue.begin());
    } else if (!entry.prefab) {
        std::erase(_entries, &entry);
    } else if (mayInstantiate && entry.prefab->GetComponent(kind)) {
        taken.instance = InstantiateInactive(*entry.prefab)->GetComponent(kind);
    }

    if (taken.instance) taken.instance->GetSceneObject().SetActive(true);
    return taken.instance ? taken : Taken();
}

void InstanceCaches::Park(Component& instance, std::string_view path, const Ref<Transform>& container) {
    if (!instance.IsAlive() || instance.IsBeingDestroyed() || instance.GetSceneObject().IsBeingDestroyed()) return;
    const Ref<SceneObject> object = instance.GetSceneObject();
    const Ref<CacheBase> entry = Find(path);
    if (!entry) return Destroy(object);

    // Switched off first: under an inactive owner, the move alone would wake it.
    const Ref<Component> parked = instance;
    object->SetActive(false);
    if (!parked) return;
    object->GetTransform().SetParent(container && !container->GetSceneObject().IsBeingDestroyed() ? container
                                                                                                  : nullptr);
    entry->queue.push_back(parked);
}

void InstanceCaches::Drain() {
    for (const Ref<CacheBase>& entry : std::vector(_entries)) {
        entry->TrimTo(0);
        if (std::exchange(entry->_holdsBundle, false)) XRes::TryUnloadAsset(entry->effectPath);
    }
}

}  // namespace ringside
