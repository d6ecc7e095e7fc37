#include "app/Client.h"

#include <cstdio>
#include <cstdlib>

#include "app/XApp.h"
#include "app/XHostGUI.h"
#include "app/lua/BindCustom.h"
#include "combat/avatars/XAvatarAssets.h"
#include "combat/avatars/XAvatarSolidShadow.h"
#include "combat/bullets/XBoxBulletHit.h"
#include "combat/config/XBodyBoxConfigObject.h"
#include "combat/config/XBoxConfigObject.h"
#include "combat/fighters/XBoxAlive.h"
#include "combat/fighters/XBoxMotifyAttackWarning.h"
#include "combat/stage/XBloodImage.h"
#include "combat/stage/XTransformer.h"
#include "common/Reporter.h"
#include "effects/XEffectAxisMirror.h"
#include "effects/XEffectManager.h"
#include "effects/materials/RenderSettings.h"
#include "effects/materials/XAfterImageEffects.h"
#include "effects/materials/XEffectSkinMaterialCurve.h"
#include "effects/screen/Mirror.h"
#include "effects/screen/XUIStaticBluredScreen.h"
#include "engine/EngineClasses.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Settings.h"
#include "engine/device/Window.h"
#include "engine/net/HttpSettings.h"
#include "engine/ui/Font.h"
#include "platform/TradPlusAdExample.h"
#include "platform/WebDemo.h"
#include "platform/local/LocalServices.h"
#include "resources/XBundleManager.h"
#include "ui/HyperlinkText.h"
#include "ui/XPlayVideoOnUGUI.h"

namespace ringside {
namespace {

/// Reads every setting of the game as it will be read, so that one of the wrong type, or an address that could never
/// serve, stops the start before anything is shown.
void CheckSettings() {
    for (const char* key :
         {"patchRoot", "timeSource", "policyHost", "storePage", "userAgreementUrl", "privacyPolicyUrl", "pinnedKey",
          "umengAppkey", "tap.clientID", "tap.clientToken", "tap.serverURL", "ads.appId", "ads.rewardedVideoAdUnit",
          "qqGroup.AndroidKey", "qqGroup.iOSUid", "qqGroup.iOSKey", "standIns.playerName"}) {
        Settings::Get(key);
    }
    Settings::Get<int>("standIns.age");
    Settings::Get<float>("standIns.adSeconds");
    Settings::Get<bool>("standIns.chatAppInstalled");
    if (const std::string root = Settings::Get("patchRoot"); !root.empty()) {
        if (const std::string problem = HttpSettings::ProblemOfHttpsAddress(root); !problem.empty())
            throw Error("the setting patchRoot: {}", problem);
    }
}

}  // namespace

std::vector<const ClassInfo*> GetGameClasses() {
    std::vector<const ClassInfo*> classes = ClassesOf(BindCustom::GetBindList());
    // The classes that content may name although scripts may not.
    const std::vector<const ClassInfo*> contentOnly =
        ClassList<XBundleRefGUI, XEffectAxisMirror, XEffectInspectorGUI, XAfterImageEffects, XEffectSkinMaterialCurve,
                  XRenderManager, XRenderSortingOrder, XRealTimeParticle, XUIStaticBluredScreen, Mirror, HyperlinkText,
                  XHostGUI, XPlayVideoOnUGUI, XBodyBoxConfigObject, XBoxConfigObject, XBoxHugConfigObject, XBoxDebug,
                  XAvatarElement, XAvatarSolidShadow, XAvatarRefGUI, XTransformer, XBoxBulletHit,
                  XBoxMotifyAttackWarning, XBloodImage, Reporter, TradPlusAdExample, WebDemo>();
    classes.insert(classes.end(), contentOnly.begin(), contentOnly.end());
    return classes;
}

void InstallGameServices() {
    InstallLocalServices();
}

void EndAtOnce(int status) {
#if defined(__has_feature)
    constexpr bool isChecked = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
    constexpr bool isChecked = false;
#endif
    if (isChecked) return;
    std::fflush(nullptr);
    std::_Exit(status);
}

bool StartClient() {
    CheckSettings();
    // The boot screen is the first thing shown, and it has text. The driver and the search for the font take longer to
    // start than the client does, so they start beside it. A headless run draws only a frame that somebody reads, so
    // one that saves no picture may never need the driver, which holds some 60 MB once it has started.
    const LaunchOptions& options = Application::Options();
    if (!options.headless || !options.screenshotFile.empty()) Service<Window>().Prepare();
    Font::StartFindingSystem();
    InstallGameServices();
    return Assets::LoadScene(XApp::sceneName);
}

}  // namespace ringside
