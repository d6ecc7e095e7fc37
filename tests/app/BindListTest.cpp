#include "app/lua/BindCustom.h"
#include "engine/core/Text.h"
#include "support/EngineTest.h"

namespace ringside {
namespace {

// Shipped scripts rely on these names and on no others.
constexpr std::string_view publishedClasses =
    "AtlasMgr XAgreement XApp XAttachDimension XAvatarAttachElement XAvatarSystem XAvaterConfigure XBootstrap "
    "XBoxAlive XBoxHitReact XAttackCheckType XBulletProperty XBoxAttackSfxProperty XBoxAttackCheckPointObject "
    "XBoxExtraAreaType XBoxExtraArea XBoxExtraDataType XBoxExtraData XBoxExtraTransfer XBoxFlexibleHurt XCameraFight "
    "XChunk XChunkManager XEffectComponent XEffect XEffectConfigObject XBulletComponent XEffectFlyProp XEffectManager "
    "XEffectSkinConfigObject XScreenEffectPlay XStaticEffect XUVAnimation XAnimationEventName XAnimationEventType "
    "XAnimationAttackType XBoneNogType XActorComponent XAudioComponent XAudioManager XBoxLayer XBoxComponent "
    "XBoxSystem XBulletType XHumanComponent XJoyStickStatus XJoystick XGestureType XGestureEvent XGesture XLuaScript "
    "XMoveCurve XHttp XPrefs XRes XRotate ScrollPool GridScrollPool HorizontalScrollPool ScrollPoolObj "
    "ScrollRectHelper VerticalScrollPool XEase XLoopType XUpdateType XRotateMode XAxisConstraint XScrambleMode "
    "XPathType XTween XStaticSkeltow XSequence XTargetFollow XFontGradient XLanguageText XPreBreakingWindow XRawImage "
    "XUIEventTriggerListener XUIStaticBluredScreenLayer XUtility XLevelEvent XLevelGenerator XLevelTransfer HykbSdk "
    "JoinQQGroupComponent JuliangSDk SDK SDKConfig SDKProxy SDKProxyAndroid SDKProxyAndroidApp "
    "SDKProxyAndroidMainland TapSDK XAppSdk XPrivacyPolicy TradPlusAds XBoxHitReact.HitReactAniType "
    "XEffectComponent.EffectFollowType XActorComponent.BoneNogPoint XAudioComponent.VolumeLevel String";

using BindListTest = EngineTest;

TEST_F(BindListTest, ScriptsReachThePublishedClassesInTheirOrder) {
    std::vector<std::string> bound;
    for (const Binding& binding : BindCustom::GetBindList()) {
        bound.push_back(binding.GetName());
        RunLua(fmt::format("assert(type({}) == 'table')", binding.GetName()));
    }
    EXPECT_EQ(bound, Text::Split(publishedClasses, " "));

    RunLua("assert(not XResourceSheet and not XBundleManager and not XUpdater and not XCoroutine and not GLog)");
}

}  // namespace
}  // namespace ringside
