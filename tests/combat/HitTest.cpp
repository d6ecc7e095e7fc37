/*
 * Runs attacks, warnings, grabs and bullets through the arena's boxes and compares the reports, in
 * their exact order, with a string. Attacks are tried as they are made and again in Update if they
 * missed, grabs are settled in UpdateByAnimator, and Update also reports warnings and calls the
 * bullets. Scripts of one test share their globals and the registered boxes, so a later Log starts
 * from the state that the earlier one left.
 */
#include "support/Arena.h"
#include "support/EngineTest.h"

namespace ringside {
namespace {

class HitTest : public EngineTest {
protected:
    void SetUp() override { StageArena(*this); }

    /// What has been reported by the end of the script.
    std::string Log(std::string_view script) {
        // The script is pasted between two Lua statements, so it must not end in a return of its
        // own.
        return std::get<std::string>(RunLua(fmt::format("log = '' {} return log", script)));
    }

    /// It logs its name and what it touched.
    Ref<StillBullet> Bullet(const std::string& name, const XBoxRect& box) {
        const Ref<StillBullet> bullet = StillBullet::Make(name, box);
        bullet->onCall = [this, name](const std::vector<Ref<Transform>>& touched) {
            std::string line = name;
            for (const Ref<Transform>& other : touched) line += " " + other->GetSceneObject().name;
            RunLua(fmt::format("note('{}') if afterBullet then afterBullet() end", line));
        };
        // The global lets scripts unregister the bullet by name. A script may also define
        // afterBullet, which runs after each bullet's report and so can change the boxes in
        // mid-dispatch.
        SetGlobal(name, bullet);
        return bullet;
    }
};

TEST_F(HitTest, AnAttackLandsOnceOnTheTallestOverlapOfEachReceiver) {
    // The fighter behind is not hit. In the second script b is moved away first, so that both
    // attacks miss and 'pass' is logged before any hit. Back at 1.25, b's body starts at 100, just
    // where the reach of a ends, and touching is enough: the hit is at 1. The second Update adds
    // nothing, as each attack has landed.
    EXPECT_EQ(Log(R"(
        a, b, behind = fighter(1, 0), fighter(-2, 1), fighter(3, -0.5)
        crate = SceneObject('Crate'):AddComponent(XBoxFlexibleHurt)
        crate.HurtBoxConfig = Reach
        crate:SetActiveIdInLua(7)
        boxes:RegisterFlexibleHurtBox(crate)
        attack(a) boxes:Update())"),
              "1 hit 2 0.9,0.705;1 hit 7 0.6,0.5;");

    // An attack that has missed waits for the hit pass, where the younger attacker is reported first.
    EXPECT_EQ(Log(R"(
        DestroyImmediate(crate.gameObject)
        b:SetNextMovePos(Vector3(9, 0, 0), false, true)
        attack(a) attack(b) note('pass')
        b:SetNextMovePos(Vector3(1.25, 0, 0), false, true)
        boxes:Update() boxes:Update())"),
              "pass;2 hit 1 0.25,0.2;1 hit 2 1,0.2;");
}

TEST_F(HitTest, AReportMayStartTheNextAttackOrRemoveAnAttacker) {
    RunLua("a, b = fighter(1, 0), fighter(-2, 1)");
    // The follow-up attack made inside the report does not land there and then; it waits for
    // Update, and so comes after 'pass'.
    EXPECT_EQ(Log("attack(a, function() attack(a) end) note('pass') boxes:Update()"),
              "1 hit 2 0.9,0.705;pass;1 hit 2 0.9,0.705;");
    // With box 4 off both attacks miss and have to wait. The younger b is reported first and
    // unregisters a, whose waiting attack must then not be reported.
    EXPECT_EQ(Log(R"(
        a:DisableBoxes(4) b:DisableBoxes(4) attack(a) attack(b, function() boxes:UnRegister(a) end)
        a:EnableBoxes(4) b:EnableBoxes(4) boxes:Update())"),
              "2 hit 1 0.1,0.705;");
}

TEST_F(HitTest, AWarningIsReportedAsItStartsAndAsItEnds) {
    // Two updates give one report for each fighter, because only a change is reported, not a
    // warning that goes on.
    EXPECT_EQ(Log(R"(
        a, c, b = fighter(1, 0), fighter(3, 0.5), fighter(2, 1)
        a:AnimationAttackWarning(event(Reach))
        boxes:Update() boxes:Update())"),
              "2 warned;3 warned;");
    EXPECT_EQ(Log("c:DisableBoxes(2) boxes:Update()"), "3 safe;");
    // In one update the new warnings are reported before the ended ones.
    EXPECT_EQ(Log("c:EnableBoxes(2) b:DisableBoxes(2) boxes:Update()"), "3 warned;2 safe;");
    // Landing the last hit ends it.
    EXPECT_EQ(Log("attack(a) log = '' boxes:Update()"), "3 safe;");
    // The handler of b is replaced by one that logs nothing and removes c. The empty log shows
    // that c, gone before its turn, hears neither a start nor an end.
    EXPECT_EQ(Log(R"(
        a:AnimationAttackWarning(event(Reach)) b:EnableBoxes(2)
        b.ReceiveAttackWarning = function() boxes:UnRegister(c) end
        boxes:Update() boxes:Update())"),
              "");
}

TEST_F(HitTest, GrabsCatchCancelOrOverride) {
    // A catch logs 2 and the fighter caught, a cancelled grab logs 1 and -1, and the figure
    // between is 1 for Super. Two grabs of the same kind cancel each other, while Super beats
    // Reach, which then reports nothing. A grab that has ended leaves nothing to report.
    const std::pair<const char*, const char*> cases[] = {
        {"hug(1, 0, Reach) fighter(2, 0.6) fighter(3, 1.2) fighter(4, 1.2)", "1 hug 2 0 3;"},
        {"hug(1, 0, Reach) hug(-2, 1, Reach)", "1 hug 1 0 -1;2 hug 1 0 -1;"},
        {"hug(1, 0, Super) hug(-2, 1, Super)", "1 hug 1 1 -1;2 hug 1 1 -1;"},
        {"hug(1, 0, Reach) fighter(3, 1.2) hug(-2, 1, Super)", "2 hug 2 1 1;"},
        {"hug(1, 0, Reach) local s = hug(-2, 1, Super) boxes:Update() s:AnimationHugEnd() log = ''", ""},
    };
    RunLua("function hug(id, x, box) local f = fighter(id, x) f:AnimationHug(event(box)) return f end");
    for (const auto& [setup, expected] : cases) {
        // Clear removes the fighters of the case before, which would otherwise stand in reach.
        EXPECT_EQ(Log(fmt::format("boxes:Clear() {} boxes:UpdateByAnimator()", setup)), expected) << setup;
    }
}

TEST_F(HitTest, BulletsHearOfFightersFlexibleBoxesAndEachOther) {
    Bullet("idle", {5000, 0, 10, 10})->warning = {900, 0, 200, 10};
    Bullet("p", {1000, 0, 10, 10});
    Bullet("q", {2000, 0, 10, 10});
    Bullet("r", {2010, 0, 10, 10});
    Bullet("s", {2020, 0, 10, 10});
    EXPECT_EQ(Log("boxes:Update()"), "idle;p;q;r;s;");
    // q, r and s lie edge to edge, and touching counts. The crate's box starts at 2010 + 20 =
    // 2030, where s ends, and s then hears of the crate but not of r. The bullet on a fighter is
    // called last. The idle bullet touches nothing, but its warning box around 1000 warns fighter
    // 2.
    EXPECT_EQ(Log(R"(
        fighter(1, 0) fighter(2, 10)
        crate = SceneObject('Crate'):AddComponent(XBoxFlexibleHurt)
        crate.HurtBoxConfig, crate.transform.position = Reach, Vector3(20.1, 0, 0)
        boxes:RegisterFlexibleHurtBox(crate)
        boxes:Update())"),
              "2 warned;idle;q r;r q s;s Crate;p 2;");

    // One that leaves in mid-dispatch is not called again, and does not make the next miss its turn.
    EXPECT_EQ(Log("boxes:Clear() function afterBullet() boxes:UnRegisterBullet(idle) boxes:UnRegisterBullet(r) end "
                  "boxes:Update()"),
              "idle;p;q;s;");
    // Clear left the bullets registered; Init drops them too.
    EXPECT_EQ(Log("boxes:Init() boxes:Update()"), "");
}

TEST_F(HitTest, InATrialAnAttackParriesABullet) {
    Bullet("shot", {10, 0, 20, 10})->gid = 44;
    EXPECT_EQ(Log("attack(fighter(1, 0)) boxes:Update()"), "shot 1;");
    // The attack from the script before is still waiting and now meets the bullet: 20 to 30 across
    // and 0 to 10 up, so its middle is 0.25,0.05. The parried bullet is still called, but no
    // longer with the fighter it overlaps.
    EXPECT_EQ(Log("boxes:SetTrialMode(true) boxes:Update()"), "1 hit 44 0.25,0.05;shot;");
}

}  // namespace
}  // namespace ringside
