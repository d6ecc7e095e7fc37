#pragma once

#include "engine/scene/SceneObject.h"

namespace ringside {

/// A scene as it is authored: a template whose children become the roots.
class SceneAsset : public Asset {
public:
    explicit SceneAsset(Ref<SceneObject> contents) : _contents(std::move(contents)) {}

    static void Describe(Class<SceneAsset>& c) { c.Base<Asset>().Named("Scene"); }

    const Ref<SceneObject>& GetContents() const { return _contents; }

private:
    void TearDown() override { DestroyImmediate(std::exchange(_contents, nullptr)); }

    Ref<SceneObject> _contents;
};

/// The world: its root objects, and who takes part in each phase of the frame.
class Scene {
public:
    /// That of the scene last loaded.
    const std::string& GetName() const { return _name; }

    /// Replaces every root that is not kept across scenes, at once. What was waiting for its `Destroy` goes first.
    void Load(const SceneAsset& asset);

    /// Calls `visit` for each root, but the templates unless `withTemplates`, oldest first. It may change anything.
    template <class Visitor>
    void ForEachRoot(Visitor&& visit, bool withTemplates = false) {
        _roots.ForEach([&](const Ref<SceneObject>& root) {
            if (withTemplates || !root->IsTemplate()) visit(*root);
        });
    }

    // For the frame loop.
    /// Runs the components enrolled in that step.
    void Run(FrameStep step);
    void NotifyPause(bool paused);
    void NotifyQuit();
    /// Destroys everything, the templates last.
    void Clear();

private:
    friend class Component;
    friend class Transform;

    void NotifyAll(const std::function<void(Component&)>& notify);
    void DestroyRootsOfScene();

    std::string _name;
    SafeList<Ref<SceneObject>> _roots;
    std::array<SafeList<Ref<Component>>, frameStepCount> _phases;
};

}  // namespace ringside
