#pragma once

#include "engine/scene/SceneObject.h"

namespace ringside {

/// The template of one path, and its parked instances.
class CacheBase : public Object {
public:
    static void Describe(Class<CacheBase>& c);

    /// Destroys the oldest parked instances until `count` are left.
    void TrimTo(size_t count);
    void Release();

    std::string effectPath;
    /// Empty while it loads, and when that failed.
    Ref<SceneObject> prefab;
    bool loading = false;
    /// The game time of its last use.
    float createTime = 0;
    /// Oldest first.
    std::vector<Ref<Component>> queue;

private:
    friend class InstanceCaches;

    /// The load took a reference on the path's bundle, which has not been given back.
    bool _holdsBundle = false;
};

/// Templates by path, each with a pool of instances, of which the least recently used makes way for a new one. The
/// effect manager has one for effects and one for bullets, and gives the instances their ids.
class InstanceCaches : public Object {
public:
    struct Limits {
        int cacheCount;
        /// The instances that a cache keeps once it has been idle for more than `idleSeconds`.
        int queueCount;
        float idleSeconds;
    };

    struct Taken {
        /// Active, or empty when there is none to be had.
        Ref<Component> instance;
        bool isReused = false;
    };

    explicit InstanceCaches(Limits limits) : _limits(limits) {}

    static void Describe(Class<InstanceCaches>& c) { c.Holds(&InstanceCaches::_entries); }

    const Limits& GetLimits() const { return _limits; }
    const std::vector<Ref<CacheBase>>& GetEntries() const { return _entries; }
    /// Forgets the entries without releasing them.
    void Reset(Limits limits);

    /// Counts as a use.
    Ref<CacheBase> Find(std::string_view path);
    /// The path's entry once it no longer loads; within the call when that is so already.
    Task<Ref<CacheBase>> Load(std::string path);
    /// The same for a template that is at hand, under its name.
    Task<Ref<CacheBase>> Adopt(Ref<SceneObject> prefab);
    /// Calls back with true. A path that is loaded already stays as it is.
    Task<> Preload(std::vector<std::string> paths, Delegate<void(bool)> callback);

    /// The oldest parked instance, or else a new one if `mayInstantiate` and the template's root has a `kind`. An entry
    /// with neither instances nor a template is dropped, so that the next request loads again.
    Taken Take(CacheBase& entry, const ClassInfo& kind, bool mayInstantiate = true);
    /// Deactivates the instance under `container`; destroys it when its path has no entry.
    void Park(Component& instance, std::string_view path, const Ref<Transform>& container);
    /// Destroys every parked instance and gives back the bundle references. The entries stay.
    void Drain();

private:
    Ref<CacheBase> Add(std::string_view path);
    static void FinishLoad(CacheBase& entry, const Ref<Object>& asset);

    Limits _limits;
    std::vector<Ref<CacheBase>> _entries;
};

/// Live instances by id, oldest first. It reuses its nodes, so that steady spawning allocates nothing.
template <class T>
class InstanceRegistry {
public:
    using Map = std::map<int, Ref<T>>;

    const Map& GetMap() const { return _map; }

    Ref<T> Find(int id) const {
        const auto found = _map.find(id);
        return found == _map.end() ? Ref<T>() : found->second;
    }

    void Add(int id, Ref<T> instance) {
        if (_spare.empty()) return void(_map.emplace(id, std::move(instance)));
        _spare.back().key() = id;
        _spare.back().mapped() = std::move(instance);
        _map.insert(std::move(_spare.back()));
        _spare.pop_back();
    }

    /// False for an id that is not there.
    bool Remove(int id) {
        auto node = _map.extract(id);
        if (!node) return false;
        node.mapped() = nullptr;
        _spare.push_back(std::move(node));
        return true;
    }

    /// The spare nodes hold nothing.
    template <class Visit>
    void ForEachReference(const Visit& visit) const {
        for (const auto& [id, instance] : _map) {
            if (instance) visit(instance.Get());
        }
    }

private:
    Map _map;
    std::vector<typename Map::node_type> _spare;
};

}  // namespace ringside
