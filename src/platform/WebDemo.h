#pragma once

#include "engine/ui/Listeners.h"
#include "engine/ui/UiText.h"

namespace ringside {

/// The panel around the web view that shows the privacy policy. The view lies over the game, and closes when the panel
/// is hidden.
class WebDemo : public Component {
public:
    static void Describe(Class<WebDemo>& c);

    /// The page's address on the host in the setting "policyHost", or else on that of "patchRoot".
    static std::string webUrl();

    /// From then on `msgContent` shows each address that loads.
    void Init();
    void Load();
    /// Also hides the panel.
    void Close();
    /// Lets go of the web view, if `Init` has run.
    void Dispose();

    /// Around the view, in screen pixels.
    int top = 0, bottom = 0, left = 0, right = 0;
    Ref<UiText> msgContent;
    /// Part of the authored panel; nothing uses it.
    Ref<Component> inputField;
    bool isInit = false;
    Ref<SceneObject> btnLoad, btnClose, btnLocalUrl, btnCallJs;

private:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ShowOnlyCloseButton();

    bool _showsView = false;
    Listeners<std::string>::Id _loadingListener = 0;
};

}  // namespace ringside
