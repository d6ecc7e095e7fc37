#include "engine/core/Checked.h"
#include "support/Arena.h"
#include "support/EngineTest.h"

namespace ringside {
namespace {

class MovementTest : public EngineTest {
protected:
    /// Each `go(id, x, y, dx, dy)` stages a move. The result lists where the bodies end, in thousandths, with "g" for
    /// ground and "t" for a contact.
    Value Run(std::string_view setup, bool trans = false) {
        StageArena(*this);
        RunLua(fmt::format("trans = {}", trans));
        RunLua(R"(function go(id, x, y, dx, dy)
            local f = fighter(id, x, y)
            f[trans and 'SetNextTransMovePos' or 'SetNextMovePos'](f, Vector3(x + dx, y + dy, 0), false, false)
            f[trans and 'TransMeeting' or 'BodyMeeting'] = function(force, at, ground)
                local marks = (ground and 'g' or '') .. (force == 0 and 't' or '')
                note(('%d:%.0f,%.0f%s'):format(f.cid, at.x * 1000, at.y * 1000, marks))
            end
            f.ExtraMeeting = function() note('trigger') end
            return f
        end)");
        RunLua(setup);
        return RunLua("if trans then boxes:UpdateOnlyTransPosition() else boxes:Update() end return log");
    }
};

struct Case {
    const char* setup;
    const char* real;
    /// Null when it is the same.
    const char* trans = nullptr;
};

TEST_F(MovementTest, BodiesEndWhereTheRulesSay) {
    const Case cases[] = {
        // Five passes of 100 at most, but a rise is made whole.
        {"go(1, 0, 0, 0.9, 0.9)", "1:500,900;"},
        {"go(1, 0, 0, 50.01, 0) go(2, -60, 0, 50, 0)", "2:-59500,0;1:50010,0;"},

        // Pushing.
        {"go(1, 0, 0, 0, 0) go(-2, 0.35, 0, 0, 0)", "1:-75,0;2:425,0;", "1:-75,0t;2:425,0t;"},
        {"go(-2, 0.2, 0, 0, 0) go(1, 0, 0, 0, 0)", "1:-150,0;2:350,0;", "1:-150,0t;2:350,0t;"},
        {"go(2, 0, 0, 0, 0) go(1, 0, 0, 0, 0)", "2:0,0;1:0,0;"},
        {"go(1, 0, 0, 0.2, 0) go(-2, 0.5, 0, 0, 0)", "1:200,0;2:700,0;", "1:200,0t;2:700,0t;"},
        {"go(1, 0, 0, 0.2, 0) go(-2, 0.5, 0, -0.2, 0)", "1:0,0;2:500,0;", "1:0,0t;2:500,0t;"},
        {"go(1, 0, 0, 0, 0) go(-2, 0.5, 0, 0, 0) go(3, 1, 0, -0.1, 0)", "1:-100,0;2:400,0;3:900,0;",
         "1:-100,0t;2:400,0t;3:900,0t;"},
        {"go(1, 0, 0, 0.2, 0):DisableBoxes(1) go(-2, 0.5, 0, 0, 0)", "1:200,0;2:500,0;"},
        {"go(1, 0, 0, 0.2, 0):DisableBoxes(9) go(2, 0, 0, 1, 0):AnimationBodyBox(event(Reach))", ""},

        // A clip that switches a body's box before the step: the first push places the box anew, here onto a third.
        {"area(SOLID, -9, -1, 18, 1) go(1, 0, 0, 0, 0):AnimationBodyBox(event(Shifted)) go(-2, 0.2, 0, 0, 0) "
         "go(-3, 1.7, 0, 0, 0)",
         "1:0,0g;2:200,0g;3:1700,0g;", "1:0,0gt;2:200,0gt;3:1700,0gt;"},

        // Landing: on the higher of two, not on what was touched before, and on hollow ground before solid.
        {"area(HOLLOW, -1, -1.12, 2, 1) area(HOLLOW, -1, -1.15, 2, 1) go(1, 0, 0, 0, -0.25)", "1:0,-120g;"},
        {"area(HOLLOW, -1, -0.99, 2, 1) go(1, 0, 0, 0, -0.25)", "1:0,-250;"},
        {"area(SOLID, -1, -1.12, 2, 1) area(HOLLOW, -1, -1.15, 2, 1) go(1, 0, 0, 0, -0.25)", "1:0,-150g;"},
        {"area(HOLLOW, -1, -1, 2, 1) go(1, 0, 0, 0, -0.2) go(2, 0, 0, 0, -0.2):DisableBoxes(8) go(3, 0, 0, 0, 0.1)",
         "1:0,0g;2:0,-200;3:0,100;"},

        // Walls: from either side, from on top, behind a floor that came first, and at the end of a chain.
        {"area(SOLID, 0.45, 0, 1, 2) go(1, 0, 0, 0.5, 0) go(2, 1.7, 0, -0.5, 0)", "1:200,0;2:1700,0;"},
        {"area(SOLID, 0.45, 0, 1, 2) go(1, 1, 2, -0.2, 0)", "1:800,2000g;"},
        {"area(SOLID, -9, -1, 18, 1) area(SOLID, 0.45, 0, 1, 2) go(1, 0, 0, 0.5, 0)", "1:500,0g;"},
        {"area(SOLID, 0.85, 0, 1, 2) go(1, 0, 0, 0.5, 0) go(-2, 0.5, 0, 0, 0)", "1:100,0;2:600,0;",
         "1:100,0t;2:600,0t;"},
        {"area(SOLID, -9, -1, 18, 1) go(1, 2, 0, 0, 0) go(-2, 2.3, 0, 0, 0)", "1:1900,0g;2:2300,0g;",
         "1:1900,0gt;2:2300,0gt;"},

        // The snap band, triggers and numbers that do not fit.
        {"go(1, 0, -5997.0625, 0, -0.0625)", "1:0,-6000000;", "1:0,-5997124;"},
        {"go(1, 0, -5998, 0, 0.75) go(2, 1, -5998.5, 0, 1.25)", "1:0,-5997250;2:1000,-6000000;",
         "1:0,-5997250;2:1000,-5997250;"},
        {"area(TRIGGER, 0.25, 0, 1, 1) area(TRIGGER, 0.3, 0, 1, 1) go(1, 0, 0, 0.1, 0)", "trigger;1:100,0;",
         "1:100,0;"},
        {"go(1, 1e30, 1e30, 0, 1e30) go(2, 0 / 0, 0, 0, 0)", "2:0,0;1:2147483750,2147483750;"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.setup), Value(c.real)) << c.setup;
        EXPECT_EQ(Run(c.setup, true), Value(c.trans ? c.trans : c.real)) << c.setup << " (trans)";
    }
}

TEST_F(MovementTest, TheCheckedBuildCatchesAPairThatTheSweepMisses) {
    if (!Checked::kEnabled) GTEST_SKIP() << "only the checked build compares the sweep with all pairs";
    constexpr const char* overlap = "go(1, 0, 0, 0, 0) go(-2, 0.35, 0, 0, 0)";
    CheckCapture capture;
    {
        const XBoxSweep::Blindfold blindfold(0, 1);
        EXPECT_EQ(Run(overlap), Value("1:0,0;2:350,0;"));
    }
    EXPECT_EQ(capture.Failures(), 1);
    EXPECT_THAT(capture.Last(),
                testing::HasSubstr("bodies 1 and 2 are to be pushed apart, but the sweep did not pair them"));

    EXPECT_EQ(Run(overlap), Value("1:-75,0;2:425,0;"));
    EXPECT_EQ(capture.Failures(), 1);
}

TEST_F(MovementTest, ACallbackMayChangeWhoTakesPart) {
    const std::pair<const char*, const char*> cases[] = {
        {"boxes:UnRegister(b)", "1:0,0;"},
        {"boxes:UnRegister(b) boxes:Register(b)", "1:0,0;"},
        {"DestroyImmediate(b.gameObject)", "1:0,0;"},
        {"boxes:Clear()", ""},
        {"go(3, 9, 0, 0, 0)", "1:0,0;2:5100,0;"},
        {"assert(not pcall(boxes.Update, boxes))", "1:0,0;2:5100,0;"},
    };
    for (const auto& [change, expected] : cases) {
        const std::string setup = fmt::format(
            "area(TRIGGER, 0, 0, 1, 1) b = go(2, 5, 0, 0.1, 0) go(1, 0, 0, 0, 0).ExtraMeeting = function() {} end",
            change);
        EXPECT_EQ(Run(setup), Value(expected)) << change;
    }
}

TEST_F(MovementTest, AnAreaFollowsItsObjectUntilItIsDestroyed) {
    Run("lift = area(HOLLOW, 9, -1.25, 2, 0.5) go(1, 0, 0, 0, 0) lift.transform.position = Vector3(0, -0.25, 0)");
    Step();
    EXPECT_EQ(RunLua("log = '' boxes:Update() DestroyImmediate(lift) boxes:Update() return log"),
              Value("1:0,0g;1:0,0;"));

    RunLua("assert(SceneObject('Bare'):AddComponent(XBoxExtraArea).groundExtraRect == nil)");
    Step(2);
    EXPECT_EQ(CountLogged("Bare has no box collider"), 1);
}

}  // namespace
}  // namespace ringside
