/*
 * Compares asking for an avatar that is already loaded with building another from its parts, both
 * on the same skeleton. The cached one is loaded once during setup and then kept, while the built
 * one is destroyed at the end of each turn.
 */
#include "Measure.h"
#include "combat/avatars/XAvatarSystem.h"
#include "resources/XRes.h"
#include "support/World.h"

namespace ringside {
namespace {

void CachedAvatarAgainstBuildingIt(benchmark::State& state) {
    World world;
    world.Restart("", Built("package"));
    world.Await(XRes::Initialize());
    const std::string skeleton = "Figures/Shared/Skeleton";
    const XAvatarSystem::Callback receive = [](const Ref<SceneObject>&) {};
    const XAvatarSystem::Paths cached = {"Figures/Hero/Knight", "Figures/Hero/Mail", "Figures/Hero/Sword"};
    const XAvatarSystem::Paths built = {"Figures/Hero/Knight", "Figures/Hero/Plate", "Figures/Hero/Hammer"};
    world.Await(XAvatarSystem::LoadAsync(skeleton, cached, receive));

    // The parts are already in memory, so this is the cheapest that a build can be.
    Compare(
        state, 0.01, [&] { XAvatarSystem::LoadAsync(skeleton, cached, receive); },
        [&] {
            world.Await(XAvatarSystem::LoadAsync(skeleton, built, receive));
            // Without this, later turns would ask for an avatar that is still there, and the floor
            // would no longer measure a build.
            XAvatarSystem::DestroyAvatar(skeleton, built);
        });
}
BENCHMARK(CachedAvatarAgainstBuildingIt);

}  // namespace
}  // namespace ringside
