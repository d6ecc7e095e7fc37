/*
 * Checks the two ways in which a class can be reached by name. The first test compares the bind
 * list with a fixed list of names and looks each one up in Lua; the second builds templates from
 * JSON and sees which component classes content may name. Being bound to the scripts and being
 * known to content are separate matters, and a description alone gives neither.
 */
#include "app/lua/BindCustom.h"
#include "combat/bullets/XBoxBulletHit.h"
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

/// Described, but in no list.
class Unlisted : public Component {
public:
    // Naming the base is description enough for ClassOf to give the class its name.
    static void Describe(Class<Unlisted>& c) { c.Base<Component>(); }
};

TEST_F(BindListTest, ScriptsReachThePublishedClassesInTheirOrder) {
    std::vector<std::string> bound;
    for (const Binding& binding : BindCustom::GetBindList()) {
        bound.push_back(binding.GetName());
        // The name is pasted in as a Lua expression, so a nested one such as
        // XBoxHitReact.HitReactAniType also proves that its outer table is there.
        RunLua(fmt::format("assert(type({}) == 'table')", binding.GetName()));
    }
    // Vectors compare by position, so a missing, extra, repeated or moved name fails. Each piece
    // of the list but the last ends in a space, without which the names on either side of the
    // break would run together.
    EXPECT_EQ(bound, Text::Split(publishedClasses, " "));

    // An unset global reads as nil in Lua, so this holds as long as none of the five is bound.
    RunLua("assert(not XResourceSheet and not XBundleManager and not XUpdater and not XCoroutine and not GLog)");
}

TEST_F(BindListTest, ContentNamesTheClassesOfTheListsAndNoOthers) {
    // Scripts do not reach it; the engine has registered it at its start all the same.
    EXPECT_TRUE(Template(R"({"components": [{"class": "XBoxBulletHit"}]})")->GetComponent<XBoxBulletHit>());

    // Its description has been asked for, which does not make it known to content.
    EXPECT_EQ(ClassOf<Unlisted>().GetName(), "Unlisted");
    // The message leads to the faulty entry: the file, then index 0 for the first component, then
    // its class key.
    EXPECT_THAT([&] { Template(R"({"components": [{"class": "Unlisted"}]})"); },
                FailsWith("Template.json: components[0].class: there is no class \"Unlisted\""));
}

}  // namespace
}  // namespace ringside
