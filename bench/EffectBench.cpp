/*
 * Measures hit effects from the pool and the simulation of a large particle system. SparkWorld
 * loads the spark's prefab and preloads its effects, so that the loading stays outside the
 * measured loops. The pooled spark is then timed against a plain instantiation of the same prefab,
 * and its allocations are counted.
 */
#include "Measure.h"
#include "effects/XEffectManager.h"
#include "engine/assets/Assets.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Instantiate.h"
#include "resources/XRes.h"
#include "support/World.h"

namespace ringside {
namespace {

constexpr const char* sparkPath = "Effects/HitSpark";

/// A world in which the sample's hit spark is loaded.
struct SparkWorld : World {
    SparkWorld() {
        Restart("", Built("package"));
        Await(XRes::Initialize());
        XEffectManager::Instance().objectContainer = SceneObject::Create("Effects")->GetTransform();
        // Kept so that the floor can instantiate the very prefab that the pooled effects come
        // from.
        prefab = Await(XRes::LoadAsync<SceneObject>(sparkPath));
        XEffectManager::Instance().PreloadEffectPrefabs({sparkPath}, {});
        Step(5);
    }

    void SpawnAndRecycle() const { XEffectManager::GenerateAsync(nullptr, {}, {}, sparkPath, 0, stop); }

    Ref<SceneObject> prefab;
    // Stops the effect as soon as it is handed over, so that one call covers a whole cycle and
    // running effects don't pile up from turn to turn.
    XEffectManager::Callback stop = [](const Ref<XEffectComponent>& effect) { effect->Stop(); };
};

void PooledEffectAgainstInstantiating(benchmark::State& state) {
    const SparkWorld world;
    Compare(state, 0.2, [&] { world.SpawnAndRecycle(); }, [&] { DestroyImmediate(Instantiate(world.prefab)); });
}
BENCHMARK(PooledEffectAgainstInstantiating);

void PooledEffectAllocations(benchmark::State& state) {
    const SparkWorld world;
    NoAllocations(state, [&] { world.SpawnAndRecycle(); });
}
BENCHMARK(PooledEffectAllocations);

void Simulate10000Particles(benchmark::State& state) {
    World world;
    const auto system = world
                            .Spawn(R"({"components": [{"class": "ParticleSystem", "loop": true, "rate": 10000,
        "maxParticles": 10000, "startSpeed": [1, 5], "startLifetime": [0.8, 1.4], "acceleration": [0, -9, 0], "drag": 1}]})")
                            ->GetComponent<ParticleSystem>();
    // At 10000 a second and a mean lifetime of 1.1 s about 11000 particles would be alive, so it
    // is the cap that settles the count, at 10000.
    world.Step(60);
    Budget(state, 0.3e-3, [&] { system->Simulate(1.f / 30); });
}
BENCHMARK(Simulate10000Particles);

}  // namespace
}  // namespace ringside
