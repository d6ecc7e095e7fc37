/*
 * Builds the list of client types that are bound for the scripts, one entry for each type, with
 * enums and nested types listed in their own right. The includes serve only this list, because
 * Bind needs the type it is given. One header may declare several of the bound types, so some
 * entries have no include named after them. The order of the entries carries meaning and is kept
 * by hand, while the order of the includes doesn't matter to it.
 */
#include "app/lua/BindCustom.h"

#include "app/XAgreement.h"
#include "app/XApp.h"
#include "app/XBootstrap.h"
#include "app/XLanguageText.h"
#include "app/XPrivacyPolicy.h"
#include "app/XUtility.h"
#include "app/lua/LuaString.h"
#include "app/lua/XLuaScript.h"
#include "combat/avatars/XAvatarAssets.h"
#include "combat/avatars/XAvatarSystem.h"
#include "combat/boxes/XBoxSystem.h"
#include "combat/bullets/XEffectFlyProp.h"
#include "combat/config/XAnimationEventName.h"
#include "combat/config/XBoxAttackCheckPointObject.h"
#include "combat/config/XBoxExtraData.h"
#include "combat/config/XBoxHitReact.h"
#include "combat/config/XBulletProperty.h"
#include "combat/config/XMoveCurve.h"
#include "combat/fighters/XActorComponent.h"
#include "combat/fighters/XBoxAlive.h"
#include "combat/fighters/XBoxComponent.h"
#include "combat/fighters/XHumanComponent.h"
#include "combat/level/XBoxExtraArea.h"
#include "combat/level/XBoxFlexibleHurt.h"
#include "combat/level/XLevelAreas.h"
#include "combat/stage/XCameraFight.h"
#include "combat/stage/XRotate.h"
#include "combat/stage/XTargetFollow.h"
#include "common/XAnimationAttackType.h"
#include "common/XBoneNogType.h"
#include "common/XHttp.h"
#include "common/XPreBreakingWindow.h"
#include "common/XPrefs.h"
#include "effects/XEffectConfigObject.h"
#include "effects/XEffectManager.h"
#include "effects/materials/XEffectSkinMaterialCurve.h"
#include "effects/materials/XStaticEffect.h"
#include "effects/materials/XUVAnimation.h"
#include "effects/screen/XScreenEffectPlay.h"
#include "effects/screen/XUIStaticBluredScreen.h"
#include "platform/HykbSdk.h"
#include "platform/JoinQQGroupComponent.h"
#include "platform/JuliangSDk.h"
#include "platform/SDK.h"
#include "platform/SDKProxyAndroidApp.h"
#include "platform/SDKProxyAndroidMainland.h"
#include "platform/TapSDK.h"
#include "platform/TradPlusAds.h"
#include "platform/XAppSdk.h"
#include "resources/AtlasMgr.h"
#include "resources/XChunk.h"
#include "resources/XRawImage.h"
#include "resources/XRes.h"
#include "ui/XFontGradient.h"
#include "ui/audio/XAudioManager.h"
#include "ui/input/XGesture.h"
#include "ui/input/XJoystick.h"
#include "ui/input/XUIEventTriggerListener.h"
#include "ui/scroll/GridScrollPool.h"
#include "ui/scroll/LinearScrollPool.h"
#include "ui/tween/XStaticSkeltow.h"

namespace ringside {

// Where a new entry goes depends on what it builds on: ScrollPool stands before GridScrollPool,
// SDKProxy before SDKProxyAndroid, and that before SDKProxyAndroidApp. For the same reason
// XBoxHitReact::HitReactAniType and the other nested types come near the end, after the classes
// that hold them. Bases that belong to the engine, such as Component, are not listed here.
// LuaString is the one entry that names a place of its own, Binding::Place::Strings; the others
// take the default. The list is put together anew on each call and belongs to the caller, and as a
// braced list it copies its entries, so Binding has to stay copyable.
std::vector<Binding> BindCustom::GetBindList() {
    // clang-format off
    return {
        Bind<AtlasMgr>(),
        Bind<XAgreement>(),
        Bind<XApp>(),
        Bind<XAttachDimension>(),
        Bind<XAvatarAttachElement>(),
        Bind<XAvatarSystem>(),
        Bind<XAvaterConfigure>(),
        Bind<XBootstrap>(),
        Bind<XBoxAlive>(),
        Bind<XBoxHitReact>(),
        Bind<XAttackCheckType>(),
        Bind<XBulletProperty>(),
        Bind<XBoxAttackSfxProperty>(),
        Bind<XBoxAttackCheckPointObject>(),
        Bind<XBoxExtraAreaType>(),
        Bind<XBoxExtraArea>(),
        Bind<XBoxExtraDataType>(),
        Bind<XBoxExtraData>(),
        Bind<XBoxExtraTransfer>(),
        Bind<XBoxFlexibleHurt>(),
        Bind<XCameraFight>(),
        Bind<XChunk>(),
        Bind<XChunkManager>(),
        Bind<XEffectComponent>(),
        Bind<XEffect>(),
        Bind<XEffectConfigObject>(),
        Bind<XBulletComponent>(),
        Bind<XEffectFlyProp>(),
        Bind<XEffectManager>(),
        Bind<XEffectSkinConfigObject>(),
        Bind<XScreenEffectPlay>(),
        Bind<XStaticEffect>(),
        Bind<XUVAnimation>(),
        Bind<XAnimationEventName>(),
        Bind<XAnimationEventType>(),
        Bind<XAnimationAttackType>(),
        Bind<XBoneNogType>(),
        Bind<XActorComponent>(),
        Bind<XAudioComponent>(),
        Bind<XAudioManager>(),
        Bind<XBoxLayer>(),
        Bind<XBoxComponent>(),
        Bind<XBoxSystem>(),
        Bind<XBulletType>(),
        Bind<XHumanComponent>(),
        Bind<XJoyStickStatus>(),
        Bind<XJoystick>(),
        Bind<XGestureType>(),
        Bind<XGestureEvent>(),
        Bind<XGesture>(),
        Bind<XLuaScript>(),
        Bind<XMoveCurve>(),
        Bind<XHttp>(),
        Bind<XPrefs>(),
        Bind<XRes>(),
        Bind<XRotate>(),
        Bind<ScrollPool>(),
        Bind<GridScrollPool>(),
        Bind<HorizontalScrollPool>(),
        Bind<ScrollPoolObj>(),
        Bind<ScrollRectHelper>(),
        Bind<VerticalScrollPool>(),
        Bind<XEase>(),
        Bind<XLoopType>(),
        Bind<XUpdateType>(),
        Bind<XRotateMode>(),
        Bind<XAxisConstraint>(),
        Bind<XScrambleMode>(),
        Bind<XPathType>(),
        Bind<XTween>(),
        Bind<XStaticSkeltow>(),
        Bind<XSequence>(),
        Bind<XTargetFollow>(),
        Bind<XFontGradient>(),
        Bind<XLanguageText>(),
        Bind<XPreBreakingWindow>(),
        Bind<XRawImage>(),
        Bind<XUIEventTriggerListener>(),
        Bind<XUIStaticBluredScreenLayer>(),
        Bind<XUtility>(),
        Bind<XLevelEvent>(),
        Bind<XLevelGenerator>(),
        Bind<XLevelTransfer>(),
        Bind<HykbSdk>(),
        Bind<JoinQQGroupComponent>(),
        Bind<JuliangSDk>(),
        Bind<SDK>(),
        Bind<SDKConfig>(),
        Bind<SDKProxy>(),
        Bind<SDKProxyAndroid>(),
        Bind<SDKProxyAndroidApp>(),
        Bind<SDKProxyAndroidMainland>(),
        Bind<TapSDK>(),
        Bind<XAppSdk>(),
        Bind<XPrivacyPolicy>(),
        Bind<TradPlusAds>(),
        Bind<XBoxHitReact::HitReactAniType>(),
        Bind<XEffectComponent::EffectFollowType>(),
        Bind<XActorComponent::BoneNogPoint>(),
        Bind<XAudioComponent::VolumeLevel>(),
        Bind<LuaString>(Binding::Place::Strings),
    };
    // clang-format on
}

}  // namespace ringside
