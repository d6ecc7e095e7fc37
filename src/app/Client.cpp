#include "app/Client.h"

#include "app/XApp.h"
#include "app/lua/BindCustom.h"
#include "combat/config/XBodyBoxConfigObject.h"
#include "combat/config/XBoxConfigObject.h"
#include "combat/fighters/XBoxAlive.h"
#include "engine/assets/Assets.h"
#include "resources/XBundleManager.h"

namespace ringside {

void RegisterGameContent() {
    BindCustom::GetBindList();

    // The classes that content may name although scripts may not.
    RegisterClasses<XBundleRefGUI>();
    RegisterClasses<XBodyBoxConfigObject, XBoxConfigObject, XBoxHugConfigObject, XBoxDebug>();
}

bool StartClient() {
    RegisterGameContent();
    return Assets::LoadScene(XApp::sceneName);
}

}  // namespace ringside
