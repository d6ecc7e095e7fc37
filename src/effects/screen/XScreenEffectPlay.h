#pragma once

#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"

namespace ringside {

/// Answers every touch or click with a pooled effect at the pointer, and a second one that follows while it is held.
/// Without a sample, or without a camera, it disables itself.
class XScreenEffectPlay : public Component {
public:
    static void Describe(Class<XScreenEffectPlay>& c);

    Ref<SceneObject> holdEffect;
    /// The tap effect to copy. It is kept inactive.
    Ref<SceneObject> fxSample;
    /// In game time.
    float fxLifeTime = 1;
    Ref<UiRect> fxContainer;
    /// That of the object "UICamera" when none is given.
    Ref<Camera> fxRenderCamera;
    /// Called when the pointer lifts.
    Action screenClick;

private:
    struct Played {
        Ref<SceneObject> object;
        float startTime;

        template <class Visit>
        void ForEachReference(const Visit& visit) const {
            if (object) visit(object.Get());
        }
    };

    void Awake() override;
    void Update() override;

    void ParkExpired();
    void FollowTouches();
    void FollowMouse();

    void Press(Vector2 screen);
    void Lift();
    void CreateHold();
    /// The point where `fxRenderCamera` sees `screen` on the container, in the container's space.
    std::optional<Vector2> ToContainer(Vector2 screen) const;
    void Show(const Ref<SceneObject>& effect, Vector2 screen);

    std::deque<Ref<SceneObject>> pool;
    /// Oldest first.
    std::deque<Played> activatedFXList;
    Ref<SceneObject> _holdEffectIns;
    bool _pressed = false;
};

}  // namespace ringside
