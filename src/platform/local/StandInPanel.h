#pragma once

#include "engine/scene/SceneObject.h"

namespace ringside {

/// A stand-in's screen: a copy of a template in "StandIns/", which is a canvas of its own over the game's. It goes with
/// this object, unless a scene load or a script takes it first.
class StandInPanel {
public:
    /// Throws when there is no such template.
    explicit StandInPanel(std::string_view name);
    StandInPanel(const StandInPanel&) = delete;
    ~StandInPanel() { DestroyImmediate(_root); }

    bool IsShown() const { return static_cast<bool>(_root); }
    void KeepAcrossScenes() { _root->KeepAcrossScenes(); }

    template <class T>
    T& Get(std::string_view path) const {
        return *_root->GetTransform().Find(path)->GetSceneObject().GetComponent<T>();
    }

    /// Waits for a click on one of these buttons and gives its path; an empty one when the panel goes first.
    Task<std::string> Ask(std::vector<std::string> buttons) const;

private:
    Ref<SceneObject> _root;
};

}  // namespace ringside
