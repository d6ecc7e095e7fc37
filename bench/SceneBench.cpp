/*
 * Times a copy and removal of a small object tree, and checks that a frame with nothing to do
 * allocates nothing. The idle world still holds a tree, a script with an empty update and a
 * waiting task.
 */
#include "Measure.h"
#include "engine/scene/Instantiate.h"
#include "support/World.h"

namespace ringside {
namespace {

/// Four limbs of five objects each, the root included.
Ref<SceneObject> TwentyObjects() {
    const Ref<SceneObject> root = SceneObject::CreateTemplate("Root");
    Ref<Transform> parent;
    for (int i = 1; i < 20; ++i) {
        Transform& joint = SceneObject::CreateTemplate("Joint")->GetTransform();
        // Joints 1, 6, 11 and 16 start a limb at the root, and the others hang on the joint before
        // them.
        joint.SetParent(i % 5 == 1 ? Ref(root->GetTransform()) : parent, false);
        joint.SetLocalPosition({0, 1, 0});
        parent = joint;
    }
    return root;
}

Task<> WaitForEver() {
    // The condition never holds, so the task is still waiting in every measured frame.
    co_await Until([] { return false; });
}

void InstantiateAndDestroy20Objects(benchmark::State& state) {
    World world;
    const Ref<SceneObject> original = TwentyObjects();
    Budget(state, 12e-6, [&] { DestroyImmediate(Instantiate(original)); });
}
BENCHMARK(InstantiateAndDestroy20Objects);

void IdleFrame(benchmark::State& state) {
    World world;
    Instantiate(TwentyObjects());
    world.RunLua("XLuaScript.AddLuaScript(SceneObject('Scripted'), { Update = function() end })");
    WaitForEver();
    NoAllocations(state, [&] { world.Step(); });
}
BENCHMARK(IdleFrame);

}  // namespace
}  // namespace ringside
