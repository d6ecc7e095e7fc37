#include "support/EngineTest.h"

namespace ringside {
namespace {

class HumanTest : public EngineTest {
protected:
    void SetUp() override {
        Spawn(R"({"components": [{"class": "Camera", "isMain": true, "fieldOfView": 40}]})");
        SetGlobal(
            "object",
            Spawn(
                R"({"components": [{"class": "XHumanComponent"}, {"class": "Animator"}], "children": [{"name": "Shape"}]})"));
        RunLua(R"(
            human, animator, shape = object:GetComponent(XHumanComponent), object:GetComponent(Animator), object.transform:Find('Shape')
            human:GenerateBoneNogPoint())");
    }
};

TEST_F(HumanTest, AFreezeIsNeverShortenedAndEndsAtTheChosenSpeed) {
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
    RunLua(R"(
        first = human:PlaySound(sound, Vector3.zero, 0)
        assert(human:PlaySound(sound, Vector3.zero, 0) ~= first and not first.autoDestroy)
        first.gameObject:SetActive(false)
        assert(human:PlaySound(sound, Vector3.zero, 2) == first and first.playSecond == 2))");
}

}  // namespace
}  // namespace ringside
