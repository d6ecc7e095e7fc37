#pragma once

#include "engine/core/Class.h"

namespace ringside {

/// A moment in a clip at which the components of the animated object are called by name, with this as the argument.
class AnimationEvent : public Object {
public:
    static void Describe(Class<AnimationEvent>& c) {
        c.Constructor<>()
            .Field("time", &AnimationEvent::time)
            .Field("functionName", &AnimationEvent::functionName)
            .Field("stringParameter", &AnimationEvent::stringParameter)
            .Field("floatParameter", &AnimationEvent::floatParameter)
            .Field("intParameter", &AnimationEvent::intParameter)
            .Field("objectParameter", &AnimationEvent::objectParameter)
            .Field("stateHash", &AnimationEvent::stateHash, Access::ScriptOnly)
            .Field("clipName", &AnimationEvent::clipName, Access::ScriptOnly);
    }

    /// Seconds from the start of the clip.
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
    Ref<Object> objectParameter;

    /// Where it fired: the full-path hash of the animator's state, and the clip.
    int stateHash = 0;
    std::string clipName;
};

}  // namespace ringside
