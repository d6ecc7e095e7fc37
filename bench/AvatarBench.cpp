#include "Measure.h"
#include "combat/avatars/XAvatarSystem.h"
#include "support/RiggedModel.h"
#include "support/World.h"

namespace ringside {
namespace {

void CachedAvatarAgainstBuildingIt(benchmark::State& state) {
    World world;
    world.PackAndRestart(AvatarContent());
    const XAvatarSystem::Callback receive = [](const Ref<SceneObject>&) {};
    const XAvatarSystem::Paths cached = {"Hero/Whole", "Hero/Odd", "Hero/Whole"};
    const XAvatarSystem::Paths built = {"Hero/Odd", "Hero/Whole", "Hero/Odd"};
    world.Await(XAvatarSystem::LoadAsync("Hero/Skeleton", cached, receive));

    // The parts are already in memory, so this is the cheapest that a build can be.
    Compare(
        state, 0.01, [&] { XAvatarSystem::LoadAsync("Hero/Skeleton", cached, receive); },
        [&] {
            world.Await(XAvatarSystem::LoadAsync("Hero/Skeleton", built, receive));
            XAvatarSystem::DestroyAvatar("Hero/Skeleton", built);
        });
}
BENCHMARK(CachedAvatarAgainstBuildingIt);

}  // namespace
}  // namespace ringside
