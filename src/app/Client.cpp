#include "app/Client.h"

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
#include "engine/assets/Assets.h"
#include "platform/TradPlusAdExample.h"
#include "platform/WebDemo.h"
#include "platform/local/LocalServices.h"
#include "resources/XBundleManager.h"
#include "ui/HyperlinkText.h"
#include "ui/XPlayVideoOnUGUI.h"

namespace ringside {

void RegisterGameContent() {
    BindCustom::GetBindList();

    // The classes that content may name although scripts may not.
    RegisterClasses<XBundleRefGUI>();
    RegisterClasses<XEffectAxisMirror, XEffectInspectorGUI>();
    RegisterClasses<XAfterImageEffects, XEffectSkinMaterialCurve, XRenderManager, XRenderSortingOrder>();
    RegisterClasses<XRealTimeParticle, XUIStaticBluredScreen, Mirror>();
    RegisterClasses<HyperlinkText, XHostGUI, XPlayVideoOnUGUI>();
    RegisterClasses<XBodyBoxConfigObject, XBoxConfigObject, XBoxHugConfigObject, XBoxDebug>();
    RegisterClasses<XAvatarElement, XAvatarSolidShadow, XAvatarRefGUI, XTransformer>();
    RegisterClasses<XBoxBulletHit, XBoxMotifyAttackWarning, XBloodImage>();
    RegisterClasses<Reporter, TradPlusAdExample, WebDemo>();

    InstallLocalServices();
}

bool StartClient() {
    RegisterGameContent();
    return Assets::LoadScene(XApp::sceneName);
}

}  // namespace ringside
