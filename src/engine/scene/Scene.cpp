#include "engine/scene/Scene.h"

#include "engine/scene/Instantiate.h"

namespace ringside {
namespace {

// What a Start makes is started in the same frame, but a chain that never ends must not hold the frame up.
constexpr int maxStartRounds = 16;

}  // namespace

void Scene::Load(const SceneAsset& asset) {
    // Copied first, because the old scene's end may unload the asset.
    const Ref<SceneObject> contents = InstantiateInactive(*asset.GetContents());
    contents->KeepAcrossScenes();
    _name = asset.name;

    DestroyRootsOfScene();

    // Every root stands in its place before the first of them wakes.
    const std::vector<Ref<Transform>> roots = contents->GetTransform().GetChildren();
    for (const Ref<Transform>& root : roots) {
        root->Unlink();
        root->Link(nullptr);
        root->OnParentChanged(false);
    }
    DestroyImmediate(contents);
    for (const Ref<Transform>& root : roots) {
        if (root) root->GetSceneObject().RefreshActivity();
    }
}

void Scene::Run(FrameStep step) {
    // What the frame has made so far is started before it is drawn.
    const Phase phase = step == FrameStep::LateStart ? Phase::Start : step;
    auto& components = _phases[StepIndex(phase)];
    for (int rounds = phase == Phase::Start ? maxStartRounds : 1; rounds > 0 && !components.Empty(); --rounds) {
        components.ForEach([&](const Ref<Component>& component) { component.Get()->Run(phase); });
    }
}

void Scene::NotifyPause(bool paused) {
    NotifyAll([&](Component& component) { component.OnApplicationPause(paused); });
}

void Scene::NotifyQuit() {
    NotifyAll([](Component& component) { component.OnApplicationQuit(); });
}

void Scene::Clear() {
    DestroyRootsOfScene();
    ForEachRoot([](SceneObject& root) { DestroyImmediate(root); });
    DestroyPending();
    while (!_roots.Empty()) _roots.ForEach([](const Ref<SceneObject>& root) { DestroyImmediate(root); });
    DestroyPending();
}

void Scene::NotifyAll(const std::function<void(Component&)>& notify) {
    ForEachRoot([&](SceneObject& root) {
        for (const Ref<Component>& component : root.GetComponentsInChildren<Component>()) {
            if (component && component->GetSceneObject().IsActiveInHierarchy()) Guarded([&] { notify(*component); });
        }
    });
}

void Scene::DestroyRootsOfScene() {
    ForEachRoot([](SceneObject& root) {
        if (!root.IsKeptAcrossScenes()) Destroy(root);
    });
    DestroyPending();
}

}  // namespace ringside
