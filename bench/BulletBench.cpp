/*
 * Times one fixed update of the effect manager after a script has fired a thousand bullets, and
 * counts what that update allocates.
 */
#include "Measure.h"
#include "effects/XEffectManager.h"
#include "support/Armoury.h"

namespace ringside {
namespace {

void FireAThousand(World& world) {
    StageArmoury(world);
    world.RunLua("for i = 1, 1000 do shoot('Bare', i, 1e7, { time = 1e6 }) end");
}

void StepBullets() {
    XEffectManager::Instance().BulletFixedUpdate(0.033f);
}

void Step1000Bullets(benchmark::State& state) {
    World world;
    FireAThousand(world);
    // For 1000 bullets this leaves 300 ns a bullet.
    Budget(state, 0.3e-3, StepBullets);
}
BENCHMARK(Step1000Bullets);

void StepBulletsWithoutAllocating(benchmark::State& state) {
    World world;
    FireAThousand(world);
    NoAllocations(state, StepBullets);
}
BENCHMARK(StepBulletsWithoutAllocating);

}  // namespace
}  // namespace ringside
