/*
 * Drives one fighter through freezes, jitter, sounds and animation effects, and checks what is
 * left on its body, its animator and the camera. The fixture spawns a main camera and a fighter
 * with a Shape child, and puts the parts into Lua globals. Freezes move on only when a test calls
 * FreezeUpdate, whereas effects load and follow as the engine steps. The effect tests raise their
 * events from C++ by sending OnAnimationEffect to the fighter.
 */
#include "combat/fighters/XHumanComponent.h"
#include "effects/XEffectConfigObject.h"
#include "effects/XEffectManager.h"
#include "engine/animation/AnimationEvent.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "support/EngineTest.h"

namespace ringside {
namespace {

class HumanTest : public EngineTest {
protected:
    void SetUp() override {
        // The tests of jitter measure against this field of view of 40.
        Spawn(R"({"components": [{"class": "Camera", "isMain": true, "fieldOfView": 40}]})");
        fighter = Spawn(
            R"({"components": [{"class": "XHumanComponent"}, {"class": "Animator"}],
                "children": [{"name": "Shape"}]})");
        SetGlobal("object", fighter);
        RunLua(R"(
            human, animator, shape = object:GetComponent(XHumanComponent), object:GetComponent(Animator),
                object.transform:Find('Shape')
            human:GenerateBoneNogPoint())");
    }

    Ref<SceneObject> fighter;
};

TEST_F(HumanTest, AFreezeIsNeverShortenedAndEndsAtTheChosenSpeed) {
    // The shorter second freeze leaves the 132 milliseconds alone. Each update takes whole
    // milliseconds, fractions dropped: 132 - 50 - 33 = 49. The huge last update must end at 0
    // without overflowing, and the animator goes back to the speed of 2 chosen before the freeze,
    // not to 1.
    RunLua(R"(
        human:SetAnimatorSpeed(2)
        human:Freeze(3, false, false) human:Freeze(1, false, false)
        assert(human:GetFreezeDuration() == 132 and animator.speed == 0)
        human:FreezeUpdate(0.05) human:FreezeUpdate(0.0339)
        assert(human:GetFreezeDuration() == 49)
        human:FreezeUpdate(1e30)
        assert(human:GetFreezeDuration() == 0 and animator.speed == 2))");
}

TEST_F(HumanTest, JitterLeavesNeitherTheBodyNorTheViewDisplaced) {
    // Each new freeze starts while the last one is still swinging, so an offset taken as the new
    // rest position would add up. The view stays within 0.05 of 40 and the body within 0.03 of 0,
    // and the last freeze, which has no jitter, brings both back to rest.
    EXPECT_EQ(RunLua(R"(
        local seen = ''
        local function step(count)
            for _ = 1, count do
                human:FreezeUpdate(0.033)
                seen = seen .. ('%.2f %.2f; '):format(shape.localPosition.x, Camera.main.fieldOfView)
            end
        end
        human:Freeze(9, true, false, 0.01, false) step(2)
        human:Freeze(9, true, false) step(2)
        human:Freeze(9, false, false) step(2)
        return seen)"),
              Value("0.00 39.95; -0.03 40.05; 0.00 39.95; 0.03 40.05; 0.00 39.95; 0.00 40.00; "));
}

TEST_F(HumanTest, SoundsAreReusedOnceTheyHaveEnded) {
    SetGlobal("sound", Template(R"({"components": [{"class": "XAudioComponent", "autoDestroy": true}]})"));
    // The first sound is still active at the second call, so that call has to make another.
    // autoDestroy must be off on the copy, or it would destroy itself instead of waiting for
    // reuse. Once inactive it is handed out again, with the new playSecond.
    RunLua(R"(
        first = human:PlaySound(sound, Vector3.zero, 0)
        assert(human:PlaySound(sound, Vector3.zero, 0) ~= first and not first.autoDestroy)
        first.gameObject:SetActive(false)
        assert(human:PlaySound(sound, Vector3.zero, 2) == first and first.playSecond == 2))");
}

TEST_F(HumanTest, TheViewJittersUnderTheCameraRigToo) {
    RunLua("rig = SceneObject('Rig'):AddComponent(VirtualCamera) rig.fieldOfView = 30 human:Freeze(9, true, false)");
    for (const char* drawn : {"29.95", "30.05", "29.95", "30.00", "30.00"}) {
        // The jitter is set before the engine steps and the camera is read afterwards. The drawn
        // view swings around the rig's 30 rather than the camera's own 40, while the rig's value
        // must stay untouched, or the jitter would feed on itself.
        RunLua("human:FreezeUpdate(0.033)");
        Step();
        EXPECT_EQ(RunLua("assert(rig.fieldOfView == 30) return ('%.2f'):format(Camera.main.fieldOfView)"),
                  Value(drawn));
    }
}

TEST_F(HumanTest, LeavingAStateInterruptsItsEffectsButNotTheirNextUse) {
    // The using-declaration makes the method reachable from here. A pointer taken through it still
    // belongs to XHumanComponent, so it can be invoked on the real component without a cast.
    struct Interrupting : XHumanComponent {
        using XHumanComponent::InterruptAllPreEffects;
    };
    WriteResource("Glow.json", R"({"class": "SceneObject", "components": [{"class": "XEffect"}]})");
    const auto config = New<XEffectConfigObject>();
    config->effectFiles = {"Glow"};
    const auto event = New<AnimationEvent>();
    event->objectParameter = config;
    event->floatParameter = -1;
    // The state in the event is what the effect is later interrupted by. The five steps give it
    // time to load.
    const auto raiseIn = [&](int state) {
        event->stateHash = state;
        fighter->SendMessage("OnAnimationEffect", event);
        Step(5);
    };
    raiseIn(7);
    raiseIn(7);
    // The three events give effects 1, 2 and 3. Stopping the first before the third is raised
    // frees it to be used again, now for state 8.
    XEffectManager::GetEffect(1)->Stop();
    raiseIn(8);

    // Going from state 7 to 8 must end effect 2 but spare effect 3, even if that one is an object
    // state 7 used earlier.
    std::invoke(&Interrupting::InterruptAllPreEffects, *fighter->GetComponent<XHumanComponent>(), 7, 8);
    EXPECT_FALSE(XEffectManager::GetEffect(2));
    EXPECT_TRUE(XEffectManager::GetEffect(3));
}

TEST_F(HumanTest, AnEffectEventPicksPlacesAndFadesItsEffect) {
    WriteResource("Mark.json", R"({"class": "SceneObject", "components": [{"class": "XEffect"},
        {"class": "MeshRenderer", "materials": [{}]}, {"class": "XBoxMotifyAttackWarning"}]})");
    const auto config = New<XEffectConfigObject>();
    config->effectFiles = {"", "Mark"};
    config->follow = XEffectComponent::EffectFollowType::None;
    config->attackType = XAnimationAttackType::Combo;
    const auto event = New<AnimationEvent>();
    event->objectParameter = config;
    event->floatParameter = 2;
    // Replacing CalcEffectIndex picks the entry of effectFiles directly. The next id is read
    // before the event is sent, so an effect made by it can be found under that id; if none is
    // made, StepUntil gives up and the result is null.
    const auto raise = [&](int variant, std::string text) {
        RunLua(fmt::format("human.CalcEffectIndex = function() return {} end", variant));
        event->stringParameter = std::move(text);
        const int id = static_cast<int>(std::get<double>(RunLua("return XEffectManager.Instance.EffectGlobalId")));
        fighter->SendMessage("OnAnimationEffect", event);
        StepUntil([&] { return static_cast<bool>(XEffectManager::GetEffect(id)); }, 5);
        return XEffectManager::GetEffect(id);
    };
    RunLua("shape.localScale = Vector3(-1, 1, 1)");
    // An empty file name, an index past the end and a negative one each give no effect.
    EXPECT_FALSE(raise(0, "") || raise(2, "") || raise(-1, ""));
    // One part that is not a number leaves the whole scale at 1.
    EXPECT_EQ(raise(1, "0.5#x#1.5")->GetTransform().GetLocalScale(), Vector3(1));

    // The text holds an offset, the scale across and the scale of the other two axes. The shape
    // was flipped above, so the offset of 0.5 ends up at -0.5.
    const Ref<XEffectComponent> mark = raise(1, "0.5#2#1.5");
    EXPECT_EQ(mark->GetTransform().GetLocalScale(), Vector3(2, 1.5f, 1.5f));
    EXPECT_EQ(mark->GetTransform().GetPosition(), Vector3(-0.5f, 0, 0));
    Step(31);
    EXPECT_NEAR(mark->GetSceneObject().GetComponent<Renderer>()->GetMaterial()->GetColor("_TintColor").a, 0.5f, 1e-3f);

    // The event holds the config itself, so the change applies to the next raise. The follower
    // takes the fighter's x of 3 but keeps its own height of 0.
    config->follow = XEffectComponent::EffectFollowType::PositionButY;
    const Ref<XEffectComponent> follower = raise(1, "");
    fighter->GetTransform().SetPosition({3, 4, 0});
    Step();
    EXPECT_EQ(follower->GetTransform().GetPosition(), Vector3(3, 0, 0));
    EXPECT_EQ(follower->interruptType, config->interrupt);
}

}  // namespace
}  // namespace ringside
