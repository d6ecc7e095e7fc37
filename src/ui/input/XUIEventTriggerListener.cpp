/*
 * Passes a UI object's events to the script function set for their kind, together with the
 * listener's module and object. Events from the engine arrive through the overridden handlers, and
 * calls from scripts through the described Handle methods. Both end in Forward, which looks the
 * kind up in one table.
 */
#include "ui/input/XUIEventTriggerListener.h"

#include "engine/ui/EventSystem.h"

namespace ringside {
namespace {

using Self = XUIEventTriggerListener;
using enum UiEventType;

struct Route {
    UiEventType type;
    std::string_view name;
    Self::VoidDelegate Self::* callback;
};

// A row links an event type, the name scripts use for its callback, and the member that holds it.
// Describe and Forward both read the table, so a new callback needs a row here, and an event type
// without one is dropped silently.
constexpr Route routes[] = {
    {PointerClick, "onClick", &Self::onClick},
    {PointerDown, "onDown", &Self::onDown},
    {PointerEnter, "onEnter", &Self::onEnter},
    {PointerExit, "onExit", &Self::onExit},
    {PointerUp, "onUp", &Self::onUp},
    {Select, "onSelect", &Self::onSelect},
    {UpdateSelected, "onUpdateSelect", &Self::onUpdateSelect},
    {BeginDrag, "onBeginDrag", &Self::onBeginDrag},
    {Drag, "onDrag", &Self::onDrag},
    {EndDrag, "onEndDrag", &Self::onEndDrag},
};

}  // namespace

void XUIEventTriggerListener::Describe(Class<XUIEventTriggerListener>& c) {
    c.Base<UiComponent>()
        .Function("Get", &Get)
        .Function("CreatePointerEvent", [] { return New<UiPointerEvent>(); })
        .Function("CompareCurrentDownSelectGameObject", &CompareCurrentDownSelectGameObject)
        .Field("luaModule", &Self::luaModule, Access::ScriptOnly)
        .Method("OnPointerClick", &Self::Handle<PointerClick>)
        .Method("OnPointerDown", &Self::Handle<PointerDown>)
        .Method("OnPointerEnter", &Self::Handle<PointerEnter>)
        .Method("OnPointerExit", &Self::Handle<PointerExit>)
        .Method("OnPointerUp", &Self::Handle<PointerUp>)
        .Method("OnSelect", &Self::Handle<Select>)
        .Method("OnUpdateSelected", &Self::Handle<UpdateSelected>)
        .Method("OnBeginDrag", &Self::Handle<BeginDrag>)
        .Method("OnDrag", &Self::Handle<Drag>)
        .Method("OnEndDrag", &Self::Handle<EndDrag>);
    for (const Route& route : routes) c.Field(route.name, route.callback, Access::WriteOnly);
}

Ref<XUIEventTriggerListener> XUIEventTriggerListener::Get(SceneObject& go, const Ref<LuaTable>& mod) {
    Ref<Self> listener = go.GetOrAddComponent<Self>();
    if (!listener->luaModule) listener->luaModule = mod;
    return listener;
}

// Without a selected object the answer is false, whatever the id.
bool XUIEventTriggerListener::CompareCurrentDownSelectGameObject(int hashCode) {
    const Ref<SceneObject> selected = EventSystem::GetSelected();
    return selected && selected->GetInstanceId() == hashCode;
}

void XUIEventTriggerListener::Forward(UiEventType type, const Ref<UiEvent>& event) {
    // The first row of a type wins, so a second one for the same type would never be called.
    const Route* route = std::ranges::find(routes, type, &Route::type);
    // A script's error goes on to whoever raised the event: the event system, or a script that called the handler.
    if (route != std::end(routes) && IsAlive())
        (this->*route->callback).CallOrThrow(luaModule, GetSceneObject(), event);
}

}  // namespace ringside
