/*
 * Copies a named template into the scene and turns clicks on its buttons into an answer that a
 * routine can await.
 */
#include "platform/local/StandInPanel.h"

#include "engine/assets/Assets.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/UiControl.h"

namespace ringside {

StandInPanel::StandInPanel(std::string_view name) {
    const std::string path = fmt::format("StandIns/{}", name);
    const Ref<SceneObject> original = Assets::Load<SceneObject>(path);
    if (!original) throw Error("the package has no template \"{}\"", path);
    _root = Instantiate(original);
}

Task<std::string> StandInPanel::Ask(std::vector<std::string> buttons) const {
    // Shared, because the handlers stay on the buttons and may run after this routine has ended.
    const auto clicked = std::make_shared<std::string>();
    for (const std::string& path : buttons) Get<Button>(path).onClick.Add([clicked, path] { *clicked = path; });
    // Holds its own reference to the root, so the test doesn't reach through a panel object that
    // may be gone by then.
    co_await Until([clicked, root = _root] { return !root || !clicked->empty(); });
    co_return *clicked;
}

}  // namespace ringside
