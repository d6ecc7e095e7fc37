#pragma once

#include "engine/scene/Component.h"

namespace ringside {

/// Hosts the routines of code that is no component, on one hidden object that survives every scene load and that no
/// script can find by name.
class XCoroutine {
public:
    class CoreCoroutine : public Component {
    public:
        static void Describe(Class<CoreCoroutine>& c) { c.Base<Component>(); }
    };

    static Task<> Run(const Task<>& routine);

    // A hosted routine always runs to its end. The restart after a failed version check relies on that: it outlives
    // the root that started it.
    static void StopAll() {}
    static void StopCoroutine(const Task<>& /*routine*/) {}

private:
    Ref<CoreCoroutine> core;
};

}  // namespace ringside
