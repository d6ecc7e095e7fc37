#pragma once

#include "engine/script/LuaHandle.h"
#include "engine/ui/UiComponent.h"

namespace ringside {

/// Hands a UI object's events to a script module. It takes every kind, also those for which no function is set. A
/// function's error is not its to handle: it goes to whatever raised the event, as any handler's does.
class XUIEventTriggerListener : public UiComponent {
public:
    /// Is given the module, the object and the event.
    using VoidDelegate = Delegate<void(Ref<LuaTable>, Ref<SceneObject>, Ref<UiEvent>)>;

    static void Describe(Class<XUIEventTriggerListener>& c);

    /// The listener on `go`, which is added when there is none. One that already has a module keeps it.
    static Ref<XUIEventTriggerListener> Get(SceneObject& go, const Ref<LuaTable>& mod);
    /// Whether the selected object has this instance id.
    static bool CompareCurrentDownSelectGameObject(int hashCode);

    Ref<LuaTable> luaModule;
    VoidDelegate onClick, onDown, onEnter, onExit, onUp, onSelect, onUpdateSelect, onBeginDrag, onDrag, onEndDrag;

private:
    bool Takes(UiEventType) const override { return true; }
    void OnPointerEvent(UiEventType type, UiPointerEvent& event) override { Forward(type, event); }
    void OnSelectionEvent(UiEventType type, UiEvent& event) override { Forward(type, event); }

    void Forward(UiEventType type, const Ref<UiEvent>& event);

    template <UiEventType Type>
    void Handle(const Ref<UiEvent>& event) {
        Forward(Type, event);
    }
};

}  // namespace ringside
