/*
 * Times one advance of all animation over a crowd of identical figures, and counts what that
 * advance allocates. SpawnFigures fills the world with figures that share one clip and one
 * controller, and a world step runs before the measuring starts. The measured call is AdvanceAll
 * alone, so the rest of a frame stays out of the figure.
 */
#include "Measure.h"
#include "engine/animation/Animator.h"
#include "support/World.h"

namespace ringside {
namespace {

/// Twenty bones in a chain, each turned by a track of 31 keys.
void SpawnFigures(int64_t count) {
    const Ref<AnimationClip> clip = New<AnimationClip>();
    clip->loop = true;
    std::string path;
    for (int bone = 0; bone < 20; ++bone) {
        AnimationClip::Track& track = clip->tracks.emplace_back();
        // The path grows by one step a bone, so the third track gets "Bone/Bone/Bone", matching
        // the chain of children built below.
        track.path = path += path.empty() ? "Bone" : "/Bone";
        track.field = "localRotation";
        for (float key = 0; key <= 30; ++key) {
            // Key 15 lands at time 0.5 with an angle of 180, key 30 at time 1 with 360.
            const Quaternion turn = FromEuler({0, 0, 12 * key});
            track.times.push_back(key / 30);
            track.values.insert(track.values.end(), {turn.x, turn.y, turn.z, turn.w});
        }
    }
    clip->OnLoaded();

    const auto controller = New<AnimatorController>(std::vector<AnimatorController::State>{{"Run", clip}});
    for (int64_t figure = 0; figure < count; ++figure) {
        Ref<SceneObject> parent = SceneObject::Create("Figure");
        parent->AddComponent<Animator>()->SetController(controller);
        for (int bone = 0; bone < 20; ++bone) {
            const Ref<SceneObject> child = SceneObject::Create("Bone");
            // The exchange hands back the old parent and makes this child the parent of the next
            // one, which turns the loop into a chain.
            child->GetTransform().SetParent(std::exchange(parent, child)->GetTransform());
        }
    }
}

void AnimateFigures(benchmark::State& state) {
    World world;
    SpawnFigures(state.range());
    world.Step();
    // The budget grows with the crowd: 0.5 ms for 100 figures, 2 ms for 400.
    Budget(state, 5e-6 * static_cast<double>(state.range()), AnimationPlayer::AdvanceAll);
}
BENCHMARK(AnimateFigures)->Arg(100)->Arg(400);

void AnimateFiguresWithoutAllocating(benchmark::State& state) {
    World world;
    SpawnFigures(100);
    world.Step();
    NoAllocations(state, AnimationPlayer::AdvanceAll);
}
BENCHMARK(AnimateFiguresWithoutAllocating);

}  // namespace
}  // namespace ringside
