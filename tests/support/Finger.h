#pragma once

#include "engine/device/Input.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "support/World.h"

namespace ringside {

/// The active object at `path`, as `SceneObject::Find` finds it. Throws when there is none.
inline SceneObject& ObjectAt(std::string_view path) {
    const Ref<SceneObject> found = SceneObject::Find(path);
    if (!found) throw Error("nothing is shown at \"{}\"", path);
    return *found;
}

template <class T>
T& ComponentAt(std::string_view path) {
    return *ObjectAt(path).GetComponent<T>();
}

/// The screen point at a fraction of an object's rectangle.
inline Vector2 PointOf(std::string_view path, Vector2 fraction = {0.5f, 0.5f}) {
    UiRect& rect = UiRect::Of(ObjectAt(path));
    return rect.LocalToScreen(rect.GetRect().Min() + rect.GetRect().Size() * fraction);
}

/// "UI/Canvas" with its camera, as the first scene has them, and these children in JSON.
inline Ref<SceneObject> SpawnCanvas(World& world, std::string_view children = "") {
    world.Spawn(fmt::format(R"({{"class": "SceneObject", "name": "UI", "layer": 5, "children": [
        {{"name": "UICamera", "components": [{{"class": "Camera", "orthographic": true, "cullingMask": 32}}]}},
        {{"name": "Canvas", "transform": {{"class": "UiRect"}},
         "components": [{{"class": "Canvas", "worldCamera": "@UICamera"}}], "children": [{}]}}]}})",
                            children));
    return ObjectAt("UI/Canvas");
}

/// Touches the screen through the real input queue. Each action steps the frames that it takes.
class Finger {
public:
    /// Pointer 0 is the mouse.
    explicit Finger(World& world, int64_t pointer = 0) : _world(world), _pointer(pointer) {}

    Finger& Press(Vector2 at, float pressure = 1) { return Post(PointerEvent::Kind::Down, at, pressure); }
    Finger& MoveBy(Vector2 way, int frames = 1) {
        for (int i = 0; i < frames; ++i) Post(PointerEvent::Kind::Move, _at + way / static_cast<float>(frames));
        return *this;
    }
    Finger& Rest(int frames) {
        _world.Step(frames);
        return *this;
    }
    void Lift() { Post(PointerEvent::Kind::Up, _at); }

    void Click(Vector2 at) { Press(at).Lift(); }
    void Click(std::string_view path) { Click(PointOf(path)); }
    /// From the object's middle, and lifts while still moving.
    void Drag(std::string_view path, Vector2 way, int frames = 5) { Press(PointOf(path)).MoveBy(way, frames).Lift(); }

private:
    Finger& Post(PointerEvent::Kind kind, Vector2 at, float pressure = 1) {
        Input::Post({kind, _at = at, _pointer, pressure});
        return Rest(1);
    }

    World& _world;
    int64_t _pointer;
    Vector2 _at;
};

}  // namespace ringside
