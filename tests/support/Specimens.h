#pragma once

#include "support/World.h"

namespace ringside {

/// Makes an object of any class, wired as the sample wires it where the sample has one.
class Specimens {
public:
    static void Describe(Class<Specimens>& c) { c.Function("Make", &Make); }

    /// Loads the sample's templates and sets up a canvas and a camera. The world must run on the sample's package.
    static void Gather(World& world);

    /// Empty for a class that has no objects, or none that can be had without arguments.
    static Ref<Object> Make(std::string_view className);
    /// Destroys the scene objects made so far.
    static void ClearAway();

    /// Whether objects of the class have a say in what is drawn.
    static bool AreVisible(const ClassInfo& info);

private:
    Ref<Object> FindInTemplates(const ClassInfo& info);
    Ref<Object> MakeComponent(const ClassInfo& info);
    Ref<SceneObject> Place(const Ref<SceneObject>& object);

    std::vector<Ref<SceneObject>> _templates;
    std::vector<Ref<SceneObject>> _placed;
    Ref<SceneObject> _canvas;
};

}  // namespace ringside
