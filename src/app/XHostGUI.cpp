/*
 * Keeps a host name on screen in a label that exists only while there is a name. UpdateHost just
 * stores the strings; LateUpdate creates the label when it is first needed, sets its text each
 * frame and removes it once `host` is empty. Disabling the component removes it too.
 */
#include "app/XHostGUI.h"

#include "engine/ui/Canvas.h"

namespace ringside {

void XHostGUI::Describe(Class<XHostGUI>& c) {
    c.Base<Component>()
        .Field("host", &XHostGUI::host)
        .Field("content", &XHostGUI::content)
        .Method<&XHostGUI::UpdateHost>("UpdateHost")
        .Holds(&XHostGUI::_label);
}

void XHostGUI::UpdateHost(std::string_view newHost) {
    host = fmt::format("  {}", newHost);
    // For "demo" this gives <size=22><color=#00FF00>  demo</color></size>, with the two leading
    // spaces from `host`.
    content = fmt::format("<size=22>{0}</size>", fmt::format("<color=#{0}>{1}</color>", "00FF00", host));
}

void XHostGUI::LateUpdate() {
    if (host.empty()) return OnDisable();
    if (!_label) {
        const Ref<SceneObject> overlay = SceneObject::Create("HostLabel", ClassOf<UiRect>());
        overlay->AddComponent<Canvas>()->sortingOrder = std::numeric_limits<int>::max();
        _label = overlay->AddComponent<UiText>();
    }
    _label->SetText(content);
}

void XHostGUI::OnDisable() {
    // The reference is emptied along with the label, so a later LateUpdate builds a new one.
    if (const Ref<UiText> label = std::exchange(_label, nullptr)) DestroyImmediate(label->GetSceneObject());
}

}  // namespace ringside
