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
#include "engine/device/Window.h"
#include "engine/ui/Font.h"
#include "platform/TradPlusAdExample.h"
#include "platform/WebDemo.h"
#include "platform/local/LocalServices.h"
#include "resources/XBundleManager.h"
#include "ui/HyperlinkText.h"
#include "ui/XPlayVideoOnUGUI.h"

namespace ringside {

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
