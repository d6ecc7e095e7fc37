#include <random>
#include <regex>

#include "combat/boxes/XBoxSweep.h"
#include "engine/core/Digest.h"
#include "support/Arena.h"
#include "support/EngineTest.h"

namespace ringside {
namespace {

TEST(XBoxSweepTest, FindsEveryOverlapInTheOrderOfALoopOverAllPairs) {
    using Extent = XBoxSweep::Extent;
    // Ends on a coarse grid, so that many only touch, and some of no width or none at all.
    std::mt19937 random(15);
    const auto extents = [&](size_t count) {
        std::vector<Extent> made(count);
        for (Extent& extent : made) {
            const int64_t min = std::uniform_int_distribution<int64_t>(-20, 20)(random) * 5;
            extent = {min, min + std::uniform_int_distribution<int64_t>(-2, 6)(random) * 5};
        }
        return made;
    };
    const auto meet = [](const Extent& a, const Extent& b) {
        return !a.IsEmpty() && !b.IsEmpty() && a.max >= b.min && b.max >= a.min;
    };
    const auto partners = [](const XBoxSweep& sweep, size_t i) {
        const std::span<const uint32_t> found = sweep.PartnersOf(i);
        return std::vector<uint32_t>(found.begin(), found.end());
    };

    XBoxSweep sweep;
    for (const size_t count : {0, 1, 2, 7, 60}) {
        const std::vector<Extent> left = extents(count), right = extents(count + 3);
        sweep.Among(left);
        for (size_t i = 0; i < left.size(); ++i) {
            std::vector<uint32_t> expected;
            for (size_t j = i + 1; j < left.size(); ++j) {
                if (meet(left[i], left[j])) expected.push_back(static_cast<uint32_t>(j));
            }
            EXPECT_EQ(partners(sweep, i), expected) << count << " among, " << i;
        }
        for (const bool skipSame : {false, true}) {
            sweep.Between(left, right, skipSame);
            for (size_t i = 0; i < left.size(); ++i) {
                std::vector<uint32_t> expected;
                for (size_t j = 0; j < right.size(); ++j) {
                    if (meet(left[i], right[j]) && !(skipSame && i == j)) expected.push_back(static_cast<uint32_t>(j));
                }
                EXPECT_EQ(partners(sweep, i), expected) << count << " between, " << i;
            }
        }
    }
}

/// Crowds of fighters and bullets on a grid of 5 hundredths, so that boxes often only touch, with boxes of no width,
/// no height or none at all, grabs of both kinds, sides and facings that change, walls, floors and a trigger.
class CrowdTest : public EngineTest {
protected:
    void SetUp() override { StageArena(*this); }

    /// Every report of a few frames of the crowd that `seed` makes. With `switchBoxes`, clips switch bodies' boxes
    /// between the moves and the step.
    std::string Fight(int seed, bool switchBoxes = false) {
        // The same numbers on every build, here and in the script below.
        uint64_t state = static_cast<uint64_t>(seed) * 7919;
        const auto pick = [&](int count) {
            state = state * 16807 % 2147483647;
            return static_cast<int>(state % static_cast<uint64_t>(count));
        };
        const auto size = [&] { return std::array{-1, 0, 0, 20, 35, 60}[pick(6)]; };
        for (int i = 0; i < 40; ++i) {
            const std::string name = fmt::format("b{}", i);
            const auto bullet = StillBullet::Make(name, {(pick(41) - 20) * 5, pick(30) * 5, size(), size()});
            bullet->warning = pick(2) ? XBoxRect{bullet->hit.MinX - 10, bullet->hit.MinY, size(), size()} : XBoxRect{};
            bullet->gid = i + 100;
            bullet->onCall = [this, name](const std::vector<Ref<Transform>>& touched) {
                std::string line = name;
                for (const Ref<Transform>& other : touched) line += " " + other->GetSceneObject().name;
                RunLua(fmt::format("note('{}')", line));
            };
        }
        RunLua(fmt::format("seed, switchBoxes = {}, {}", seed, switchBoxes));
        return std::get<std::string>(RunLua(R"(
            local function pick(count) seed = seed * 16807 % 2147483647 return seed % count end
            local function size() return ({ -1, 0, 0, 20, 40, 60 })[pick(6) + 1] end
            area(SOLID, -1, -1, 2, 1) area(HOLLOW, -3, -1.2, 6, 1) area(SOLID, 0.6, 0, 0.4, 2) area(TRIGGER, -0.5, 0, 1, 1)
            crate = SceneObject('Crate'):AddComponent(XBoxFlexibleHurt)
            crate.HurtBoxConfig = Reach
            crate:SetActiveIdInLua(77)
            boxes:RegisterFlexibleHurtBox(crate)

            log = ''
            local crowd, at = {}, {}
            for i = 1, 24 do
                local id, x, y = pick(2) == 0 and i or -i, (pick(41) - 20) * 0.05, pick(3) * 0.05
                local f = fighter(id, x, y)
                if pick(3) > 0 then f:AnimationHug(event(pick(2) == 0 and Reach or Super)) end
                if pick(2) == 0 then f:AnimationAttackWarning(event(Reach)) end
                if pick(4) == 0 then f:DisableBoxes(1) end
                at[f] = Vector3(x, y, 0)
                f.BodyMeeting = function(force, where, ground)
                    at[f] = where
                    note(f.cid, 'at', where.x, where.y, tostring(ground))
                end
                f.ExtraMeeting = function() note(f.cid, 'trigger') end
                crowd[i] = f
            end
            for frame = 1, 6 do
                boxes:SetTrialMode(frame % 3 == 0)
                for _, f in ipairs(crowd) do
                    if pick(3) == 0 then
                        local point = XBoxAttackCheckPointObject()
                        point.attackBoxOffsetX, point.attackBoxWidth, point.attackBoxHeight = pick(12) * 5, size(), size()
                        f:IsHitEventHits(point, nil, function(ids, points)
                            for i, id in ipairs(ids) do note(f.cid, 'hit', id, points[i].x, points[i].y) end
                        end)
                    end
                    if pick(4) == 0 then
                        local shape = f.transform:Find('Shape')
                        shape.localScale = Vector3(-shape.localScale.x, 1, 1)
                    end
                    if pick(5) == 0 then f:SetBoxLayer(pick(2) == 0 and XBoxLayer.Enemy or XBoxLayer.Hero) end
                    at[f] = at[f] + Vector3((pick(9) - 4) * 0.05, (pick(5) - 3) * 0.05, 0)
                    f:SetNextMovePos(at[f], false, false)
                end
                for _, f in ipairs(switchBoxes and crowd or {}) do
                    if pick(2) == 0 then f:AnimationBodyBox(event(({ Body, Shifted, Behind, Low })[pick(4) + 1])) end
                end
                note('frame')
                boxes:Update()
            end
            return log)"));
    }
};

TEST_F(CrowdTest, ACrowdIsReportedAsByTestingAllPairs) {
    // The digests of the reports that a test of every pair against every other gave, for these crowds. In the last
    // four, clips switch boxes before the step, so that a push places a box anew far from where it was.
    struct Crowd {
        int seed;
        bool switchBoxes;
        const char* digest;
    };
    const Crowd crowds[] = {
        {1, false, "1fac458acd0bfc51aa1b2bdf63e745ae"}, {2, false, "c2f7876522d716e0427c724b56c9b3a5"},
        {3, false, "1ca82a7081680370a58898d6069be7d1"}, {4, false, "20fa1268313a96b773cb3aac45bc04b0"},
        {7, true, "f52457f5dd55bad256b6e8703880c674"},  {12, true, "d084a3b13c2ce10ac0394b39f516a423"},
        {13, true, "46bfb2918845fa6fe2add1f64c0b4737"}, {26, true, "a0b87578ad179ed37c3580148e6392d7"},
    };
    for (const auto& [seed, switchBoxes, digest] : crowds) {
        const std::string reports = Fight(seed, switchBoxes);
        // Each crowd has all kinds of report, or it would prove little.
        for (const char* kind : {"hit", "hug", "warned", "trigger", "true", " Crate"}) {
            EXPECT_NE(reports.find(kind), std::string::npos) << seed << " has no " << kind;
        }
        EXPECT_TRUE(std::regex_search(reports, std::regex(R"(;b\d+ \d)"))) << seed << " has no bullet on a fighter";
        EXPECT_EQ(Digest::Md5(reports), digest) << seed << ": " << reports;
        Step();
        RunLua("boxes:Init()");
    }
}

}  // namespace
}  // namespace ringside
