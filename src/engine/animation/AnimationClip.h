#pragma once

#include "engine/animation/AnimationEvent.h"
#include "engine/core/Asset.h"

namespace ringside {

class Transform;

/// Keyed values for fields in a tree of scene objects, and the events to raise on the way.
class AnimationClip : public Asset {
public:
    enum class Interpolation { Step, Linear, Cubic };

    /// Drives one described field: a number, a flag, a vector, a rotation or a colour.
    class Track {
    public:
        static void Describe(Class<Track>& c);

        /// Looks the field up and checks the keys. Throws for a fault.
        void Prepare();

        const ClassInfo& GetComponentClass() const { return *_class; }
        const FieldInfo& GetField() const { return *_field; }
        /// Level before the first key and after the last. A rotation is (x, y, z, w), not normalised.
        Vector4 Sample(float time) const;

        /// From the animated object down; empty for that object itself.
        std::string path;
        std::string component = "Transform";
        std::string field;
        Interpolation interpolation = Interpolation::Linear;
        std::vector<float> times;
        /// The numbers of each key in turn. A cubic key is its incoming slope, its value and its outgoing slope.
        std::vector<float> values;

    private:
        const ClassInfo* _class = nullptr;
        const FieldInfo* _field = nullptr;
        /// `values`, a whole value to an element.
        std::vector<Vector4> _keys;
    };

    static void Describe(Class<AnimationClip>& c);

    void OnLoaded() override;

    /// The path of the first track whose object is not below `root`; none when every one is there.
    std::optional<std::string> FindAbsentPath(Transform& root) const;

    /// Another clip, usually a model's, whose tracks this one starts with.
    Ref<AnimationClip> motion;
    std::vector<Track> tracks;
    /// In order of time, once loaded.
    std::vector<Ref<AnimationEvent>> events;
    /// Seconds. Loading extends it to the last key or event.
    float length = 0;
    bool loop = false;
};

}  // namespace ringside
