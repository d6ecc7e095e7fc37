#include "effects/XEffectManager.h"

#include "engine/particles/ParticleSystem.h"
#include "support/EngineTest.h"

namespace ringside {
namespace {

constexpr std::string_view spark = R"({"class": "SceneObject", "transform": {"localPosition": [0, 1, 0]},
    "components": [{"class": "XEffect", "triggerNextTime": 0.2}],
    "children": [{"name": "Part", "transform": {"localPosition": [2, 0, 0]}, "components": [
        {"class": "XEffectAxisMirror", "IsMirrorPositionX": true},
        {"class": "ParticleSystem", "duration": 0.1, "bursts": [{"count": 1}], "startLifetime": [0.5, 0.5]}]}]})";

class XEffectManagerTest : public EngineTest {
protected:
    void SetUp() override { Begin(); }

    void Begin() {
        WriteResource("Spark.json", spark);
        XEffectManager::Instance().objectContainer = SceneObject::Create("Effects")->GetTransform();
        RunLua(R"(
            manager, owner, events = XEffectManager.Instance, SceneObject("Owner"), ""
            function Spawn(time, path)
                local made = "pending"
                XEffectManager.GenerateAsync(owner, path or "Spark", time, function(effect) made = effect end)
                if made and made ~= "pending" then
                    made.eventCallBack = function(effect, event) assert(effect.gid > 0); events = events .. event end
                end
                return made
            end)");
        Preload("Spark");
    }

    void Preload(const std::string& path) {
        XEffectManager::Instance().PreloadEffectPrefabs({path}, {});
        Step(3);
    }
};

TEST_F(XEffectManagerTest, RequestsShareOneLoadAndBadTemplatesGiveNil) {
    WriteResource("Fresh.json", spark);
    WriteResource("Plain.json", R"({"class": "SceneObject", "name": "Plain"})");
    RunLua(R"(got = {}
        for i, path in ipairs{ "Fresh", "Fresh", "Plain", "Missing" } do
            XEffectManager.GenerateAsync(nil, Vector3(5, 0, 0), Quaternion.identity, path, -1, function(effect)
                got[i] = effect or false
            end)
        end
        assert(#got == 0))");
    Step(4);
    RunLua(R"(assert(got[1] ~= got[2] and got[2].transform.position == Vector3(5, 1, 0))
        assert(got[3] == false and got[4] == false and not SceneObject.Find("Plain") and manager:GetMap().Count == 2)
        assert(Spawn(1, "Missing") == nil and Spawn(1, "Missing") == "pending"))");
    Step(3);
    EXPECT_EQ(CountLogged("find missing"), 2);
}

TEST_F(XEffectManagerTest, PlaysEndByTheirOwnRuleAndAreParked) {
    struct Case {
        const char* start;
        int framesAlive;
        const char* events;
    };
    for (const auto& [start, framesAlive, events] : {
             Case{"e = Spawn(0.35)", 10, "20"},
             Case{"e = Spawn(0.35); e:Pause(true)", 10, "20"},
             Case{"e = Spawn(0)", 16, "0"},
             Case{"e = Spawn(-1); e:Interrupt(0); StartRoutine(function() coroutine.yield() e:Stop() end)", 0, "1"},
             Case{"e = Spawn(-1); e.onlyFollowPosition = true; e:Initialize(owner, nil, -1); owner:SetActive(false)", 0,
                  ""},
         }) {
        RunLua(fmt::format("events = ''; {}", start));
        Step(framesAlive);
        RunLua("assert(e.gid > 0 and XEffectManager.GetEffect(e.gid) == e)");
        Step(2);
        EXPECT_EQ(RunLua("return events"), Value(std::string(events))) << start;
        RunLua("assert(e.gid == 0 and not e.gameObject.activeSelf and e.transform.parent == manager.objectContainer)");
    }
}

TEST_F(XEffectManagerTest, AReusedEffectStartsAfreshUnderANewId) {
    RunLua(R"(e = Spawn(1); e:ApplyScale(3); e:Mirror(true)
        assert(e.transform:Find("Part").localPosition.x == -2)
        XEffectManager.Destroy(e.gid))");
    Step(60);
    RunLua(
        "assert(Spawn(1) == e and e.gid == 2 and e.transform.localScale.x == 1 and e.transform.parent == "
        "owner.transform)");
    Step(5);
    const Ref<XEffectComponent> effect = XEffectManager::GetEffect(2);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->GetSceneObject().GetComponentInChildren<ParticleSystem>()->startSize, Vector2(1));
}

TEST_F(XEffectManagerTest, ScalingScalesTheStartOfEveryParticleSystem) {
    WriteResource("Scaled.json", R"({"class": "SceneObject", "components": [{"class": "XEffect"}], "children": [
        {"name": "Loose", "components": [{"class": "ParticleSystem", "startSize": [1, 1], "startSpeed": [2, 2]}]},
        {"name": "Bound", "components": [{"class": "ParticleSystem", "startSize": [1, 1], "startSpeed": [2, 2],
            "scalesWithObject": true}]}]})");
    Preload("Scaled");
    RunLua(R"(e = Spawn(1, "Scaled"); e:ApplyScale(3); assert(e.transform.localScale.x == 3))");
    const auto effect = XEffectManager::GetEffect(static_cast<int>(std::get<double>(RunLua("return e.gid"))));
    ASSERT_TRUE(effect);
    const auto systems = effect->GetSceneObject().GetComponentsInChildren<ParticleSystem>();
    ASSERT_EQ(systems.size(), 2u);
    for (const Ref<ParticleSystem>& system : systems) {
        EXPECT_EQ(system->startSize, Vector2(3));
        EXPECT_EQ(system->startSpeed, Vector2(6));
    }
}

TEST_F(XEffectManagerTest, CapsCountLiveInstancesHoweverTheyEnd) {
    RunLua(R"(manager:SetMaxEffectCount("Spark", 2)
        local a, b = Spawn(-1), Spawn(-1)
        assert(a and b and not Spawn(-1))
        a:Stop()
        assert(Spawn(-1) == a)
        DestroyImmediate(owner)
        assert(manager:GetMap().Count == 0 and manager:GetCurrentEffectCountDic().Spark == 0)
        owner = nil
        assert(Spawn(-1)))");
}

TEST_F(XEffectManagerTest, ALostOwnerRefusesEndlessPlaysAndLetsTimedOnesRunOut) {
    WriteResource("Fresh.json", spark);
    RunLua(R"(Spawn(5)
        owner:SetActive(false)
        owner:SetActive(true)
        assert(manager:GetMap().Count == 0 and manager.objectContainer.childCount == 1)

        XEffectManager.GenerateAsync(owner, "Fresh", -1, function(effect) got = effect or false end)
        XEffectManager.GenerateAsync(owner, "Fresh", 0.3, function(effect) timed = effect or false end)
        DestroyImmediate(owner))");
    Step(4);
    RunLua(R"(assert(got == false and not Spawn(-1) and timed.gid > 0 and not timed.transform.parent)
        parked = Spawn(0.3)
        assert(parked.gid > 0 and manager:GetMap().Count == 2))");
    Step(12);
    RunLua("assert(timed.gid == 0 and parked.gid == 0 and manager:GetMap().Count == 0)");
}

TEST_F(XEffectManagerTest, TemplatesAtHandArePooledByNameAndFollowOnlyThePosition) {
    SetGlobal("template", Template(R"({"name": "Aura", "components": [{"class": "XEffect", "onlyFollowPosition": true,
        "ignoreFollowHeight": true, "followStayHeight": 7}]})"));
    RunLua(R"(XEffectManager.GenerateBulletSubEffectAsync(owner, template, -1, function(effect) e = effect end)
        owner.transform.position = Vector3(1, 2, 3))");
    Step();
    RunLua(R"(assert(not e.transform.parent and e.transform.position == Vector3(1, 7, 3))
        e:Stop()
        XEffectManager.GenerateAsync(template, 1, function(effect) again = effect end)
        assert(again == e and e.owner == e.gameObject))");
}

TEST_F(XEffectManagerTest, HandlersMayStopRespawnOrDestroyTheirEffect) {
    RunLua(R"(local e, heard = Spawn(-1), 0
        e.eventCallBack = function() heard = heard + 1; e:Stop() end
        e:Stop()
        assert(heard == 1 and #manager:GetCacheList()[1].queue == 1)

        Spawn(-1).eventCallBack = function() XEffectManager.Destroy(e.gid); Spawn(-1) end
        e:Stop()
        assert(e.gid > 0)

        e.eventCallBack = function() DestroyImmediate(e.gameObject) end
        e:Stop()
        assert(manager:GetMap().Count == 0 and #manager:GetCacheList()[1].queue == 0))");
}

TEST_F(XEffectManagerTest, IdlePoolsAreTrimmedAndAFullCacheEvictsItsLeastRecentlyUsed) {
    Restart(R"({"device": {"memoryMegabytes": 1000}})");
    Begin();
    const auto parked = [] { return XEffectManager::Instance().objectContainer->GetChildren().size(); };
    const auto addPath = [&](int number) {
        WriteResource(fmt::format("Other{}.json", number), spark);
        Preload(fmt::format("Other{}", number));
    };
    RunLua("for i = 1, 6 do Spawn(0.01) end");
    Step(2);
    Preload("Spark");
    EXPECT_EQ(parked(), 6);

    Step(250);
    for (int i = 0; i < 14; ++i) addPath(i);
    EXPECT_EQ(parked(), 4);
    RunLua("e = Spawn(-1)");
    Step();
    for (int i = 14; i < 28; ++i) addPath(i);
    EXPECT_EQ(parked(), 3);
    addPath(28);
    EXPECT_EQ(parked(), 0);
    // The newcomer takes the evicted entry's place at the head, and the rest are in order of last use.
    RunLua(R"(local list = manager:GetCacheList()
        assert(list[1].effectPath == "Other28" and list[2].effectPath == "Other14" and list[15].effectPath == "Other27"))");
    RunLua("e:Stop()");
    Step();
    RunLua("assert(not IsAlive(e))");
}

TEST_F(XEffectManagerTest, ClearingLeavesNothingButTheIdCounter) {
    RunLua("live, parked = Spawn(-1), Spawn(-1); parked:Stop(); manager:ClearCache()");
    Step(2);
    RunLua(R"(assert(not IsAlive(live) and not IsAlive(parked))
        assert(#manager:GetCacheList() == 0 and manager:GetMap().Count == 0 and manager.EffectGlobalId == 3))");
}

}  // namespace
}  // namespace ringside
