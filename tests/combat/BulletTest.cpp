/*
 * Flies bullets and props through scripted shots and checks their paths, callbacks, recycling and
 * reuse. The fixture stages the armoury and adds Lua helpers; a typical test then calls shoot,
 * moves the bullets on with Lua's step, and compares a position, the manager's maps or the text
 * gathered in log. The fixture's own Step is a separate call, which gives effects time to load or
 * to end, so several tests need both, in that order. Lua globals set by one script are still there
 * for the next script of the same test, while locals are not.
 */
#include <set>

#include "combat/bullets/XBulletComponent.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "support/Armoury.h"
#include "support/EngineTest.h"

namespace ringside {
namespace {

class BulletTest : public EngineTest {
protected:
    void SetUp() override {
        StageArmoury(*this);
        // The callback that report builds logs the target's name, or 'out' when it is called
        // without a target, then the elapsed time to one decimal, and hands result back to the
        // bullet. assertNothingLive demands that all three of the manager's maps are empty.
        RunLua(R"(
            function report(result)
                return function(bullet, target)
                    note(target and target.name or 'out', ('%.1f'):format(bullet:GetElapseTime()))
                    return result
                end
            end
            function assertNothingLive()
                assert(#manager:GetBulletMap() == 0 and #manager:GetMap() == 0 and #manager:GetDestroyMap() == 0)
            end)");
    }
};

TEST_F(BulletTest, CopyTakesEveryFieldOfTheFlightAndNothingElse) {
    // The numbers all differ, so a Copy that crossed two of those fields would be caught.
    // damageTotal and through are set on the source only to show that a copy of the same type
    // still keeps its own values for them.
    RunLua(R"(
        local from = XBoxAttackSfxProperty()
        from.gravity, from.time, from.speed, from.traceSpeed, from.follow, from.minHeight = 1, 2, 3, 4, true, 5
        from.bulletType, from.attackInterval, from.bulletLevel, from.pveSpeedScale = XBulletType.Trace, 6, 7, 8
        from.fireVector3, from.damageTotal, from.through = Vector3(9, 10, 11), 12, true
        local plain, sfx = XBulletProperty(), XBoxAttackSfxProperty()
        plain:Copy(from)
        sfx:Copy(from)
        for _, name in ipairs({ 'gravity', 'time', 'speed', 'traceSpeed', 'follow', 'minHeight', 'bulletType',
                                 'attackInterval', 'bulletLevel', 'pveSpeedScale', 'fireVector3' }) do
            assert(plain[name] == from[name] and sfx[name] == from[name], name)
        end
        assert(sfx.damageTotal ~= 12 and not sfx.through))");
}

TEST_F(BulletTest, EachKindFliesItsPath) {
    // The points fit steps of 0.1 seconds from a height of 0.5. In four steps the plain shot
    // covers 0.3 seconds at 2 a second, hence 0.6, while the Pirce one covers 0.4 and gets to 0.8.
    // With time 0.25, 4 units need 16 a second, and the two moves that fit end at -3.2, not at the
    // target. With gravity 10 and time 1 it rises at 4.5 to come down at minHeight: 0.5 + 4.5 *
    // 0.3 - 5 * 0.09 = 1.4. With follow it climbs straight at the target, 0.5 + 5 * 0.3 = 2.
    const std::pair<const char*, Vector3> cases[] = {
        {"shoot('Bare', 0, 4)", {0.6f, 0.5f, 0}},
        {"shoot('Bare', 0, -4, { time = 0.25 })", {-3.2f, 0.5f, 0}},
        {"shoot('Bare', 0, 4, { time = 1, gravity = 10, minHeight = 0 })", {1.2f, 1.4f, 0}},
        {"shoot('Bare', 0, 4, { traceSpeed = 3 })", {0.6f, 1.4f, 0}},
        {"shoot('Bare', 0, 4, { traceSpeed = 5, follow = true }, { above })", {0, 2, 0}},
        {"shoot('Bare', 0, -4, { fireVector3 = Vector3(2, 0.3, 0), gravity = -1, minHeight = -9 })", {-0.8f, 0.7f, 0}},
        {"shoot('Bare', 0, 4, { bulletType = XBulletType.Pirce })", {0.8f, 0.5f, 0}},
        {"shoot('Bare', 0, 4, { bulletType = XBulletType.Pirce, time = 0 })", {0, 0.5f, 0}},
    };
    RunLua("above = SceneObject('Above').transform above.position = Vector3(0, 9, 0)");
    // The fireVector3 case turns its x towards the target, so 2 * 0.4 becomes -0.8, and its
    // negative gravity lifts it: 0.5 + 0.3 * 0.4 + 0.5 * 0.16 = 0.7.
    for (const auto& [shot, expected] : cases) {
        const Value at = RunLua(fmt::format("local bullet = {} step(4) return bullet.transform.position", shot));
        EXPECT_THAT(std::get<Vector3>(at), IsNear(expected)) << shot;
    }
}

TEST_F(BulletTest, TheCallbackHearsOfHitsAndOfRunningOut) {
    // Limits are noticed at the first step that reaches them, so a time of 0.95 runs out at 1.0.
    // An attackInterval of 0.35 gives a hit at 0.4 and the next at 0.8, the first step past 0.75;
    // a third would be due only after the limit. A callback that returns false is not called again
    // either. The Trace shot starts where it is aimed and runs out at 0.0.
    const std::pair<const char*, const char*> cases[] = {
        {"shoot('Bare', 0, 4, {}, { target }, report(true))", "1 0.9;"},
        {"shoot('Bare', 0, 4, { time = 0.95 }, {}, report(true))", "out 1.0;"},
        {"shoot('Bare', 0, -4, { time = 1, gravity = 10, minHeight = 0 }, { target }, report(true))", "out 1.0;"},
        {"shoot('Bare', 0, 4, {}, { target }, report(false))", "1 0.9;"},
        {"shoot('Bare', 2, 2, { bulletType = 1, time = 0.95, attackInterval = 0.35 }, { target }, report(true))",
         "1 0.4;1 0.8;out 1.0;"},
        {"shoot('Bare', 9, 9, { bulletType = XBulletType.Trace }, { target }, report(true))", "out 0.0;"},
    };
    RunLua("target = fighter(1, 2.1).transform");
    for (const auto& [shot, expected] : cases) {
        // Emptying log first keeps the shots apart. Forty steps outlast each of these flights, so
        // assertNothingLive also shows that the bullet goes whatever its callback returned.
        EXPECT_EQ(RunLua(fmt::format("log = '' {} step(40) assertNothingLive() return log", shot)), Value(expected))
            << shot;
    }
}

TEST_F(BulletTest, ItIsRecycledOnceItsHitEffectHasPlayedAndThenReused) {
    // bullet is a global because the last script compares it with a new shot. Stop is called twice
    // to show that the second call changes nothing: the hit effect is shown, the fly effect is let
    // go, and the bullet must stay out of the pool while the hit effect still plays.
    RunLua(R"(
        bullet = shoot('Shot', 0, 4)
        local hit = XEffectManager.GetEffect(bullet.GetHitEffectGid).gameObject
        assert(not hit.activeSelf)
        bullet:Stop() bullet:Stop() step(2)
        assert(hit.activeSelf and bullet.GetFlyEffectGid == 0 and not bullet:IsRecycle()))");
    Step(15);
    // Getting the same object back proves the reuse, and GetIsStop has to be cleared by then, or
    // the new shot would be born stopped.
    RunLua("assertNothingLive() assert(shoot('Shot', 0, 4) == bullet and not bullet.GetIsStop)");
}

TEST_F(BulletTest, EveryRoadOutLeavesNothingBehind) {
    RunLua("target = fighter(1, 0).transform");
    // ClearCache has to stay last in this list, as the load after the loop relies on the cached
    // effects being gone.
    for (const char* road :
         {"XEffectManager.DestroyBullet(bullet.gid)", "XEffectManager.DestroyAllBullet()",
          "DestroyImmediate(bullet.gameObject)",
          "bullet:Stop() XEffectManager.GetEffect(bullet.GetHitEffectGid):Stop()", "manager:ClearCache()"}) {
        SCOPED_TRACE(road);
        // The target stands where the shot starts and the callback is Lua's error, so a bullet
        // that outlived its road would hit at once and fail the script. The doubled braces are
        // fmt's escape for plain Lua tables.
        RunLua(fmt::format(
            "local bullet = shoot('Shot', 0, 4, {{}}, {{ target }}, error) {} step(30) assertNothingLive()", road));
    }

    // Its effects now have to be loaded again, and arrive after it has gone.
    RunLua(
        "XEffectManager.GenerateBulletAsync(false, 'Shot', Vector3.zero, Vector3.one, nil, {}, function(bullet) "
        "XEffectManager.DestroyBullet(bullet.gid) gone = true end)");
    // The callback destroys the bullet as soon as it gets it. These steps leave time for the
    // effects to arrive, and gone proves that the callback ran at all, without which the empty
    // maps would mean nothing.
    Step(20);
    RunLua("assert(gone) assertNothingLive()");
}

TEST_F(BulletTest, OnRecycleOnlyTakesTheHitEffectsHandlerAway) {
    // OnRecycle is called by hand on a live shot. Its targets and both effect ids must survive,
    // and it still flies on to hit the fighter, at 0.9 as an untouched shot does.
    RunLua(R"(
        local bullet = shoot('Shot', 0, 4, {}, { fighter(1, 2.1).transform }, report(true))
        bullet:OnRecycle()
        assert(bullet:GetHitTargetsCount() == 1 and bullet.GetFlyEffectGid > 0 and bullet.GetHitEffectGid > 0)
        step(30))");
    Step(15);
    // The end of its hit effect no longer recycles it, so the next step does.
    EXPECT_EQ(RunLua("step(1) assertNothingLive() return log"), Value("1 0.9;"));
}

TEST_F(BulletTest, AnOffsetEffectGoesWhereTheFlyEffectIsAndNowhereElse) {
    // EffectGlobalId is the id that the next effect will get, so one less is the effect that
    // PlayOffsetEffect has just made. played has to read it straight after the call, before
    // anything else takes an id.
    RunLua(R"(
        prop = shoot('Prop', 1, 4)
        step(3)
        function played()
            prop:PlayOffsetEffect()
            return XEffectManager.GetEffect(manager.EffectGlobalId - 1).transform.position
        end)");
    RunLua(R"(assert(played() == XEffectManager.GetEffect(prop.GetFlyEffectGid).transform.position))");
    // With the fly effect stopped its id is 0, and the offset effect must not fall back on the
    // position of the prop itself.
    RunLua(R"(XEffectManager.GetEffect(prop.GetFlyEffectGid):Stop()
        assert(prop.GetFlyEffectGid == 0 and played() ~= prop.transform.position))");
}

TEST_F(BulletTest, ACallbackMaySpawnAndRecycleInMidStep) {
    // The locals are declared before the first shot so that its callback can see second, which is
    // assigned later; this works because the callback runs only in step(1). There it recycles its
    // own bullet and one still waiting for its turn, then takes the first out of the pool again.
    // An elapsed time of 0 shows that neither the reborn bullet nor the recycled one was moved by
    // the step under way, while third still had its turn.
    RunLua(R"(
        local piercing = { bulletType = XBulletType.Pirce }
        local first, second, third, reborn
        first = shoot('Bare', 0, 4, piercing, { fighter(1, 0).transform }, function()
            XEffectManager.DestroyBullet(first.gid)
            XEffectManager.DestroyBullet(second.gid)
            reborn = shoot('Bare', 50, 54, piercing)
        end)
        second, third = shoot('Bare', 10, 14, piercing), shoot('Bare', 20, 24, piercing)
        step(1)
        assert(reborn == first and reborn:GetElapseTime() == 0 and not reborn.GetIsStop)
        assert(second:IsRecycle() and second:GetElapseTime() == 0 and third:GetElapseTime() > 0))");
}

TEST_F(BulletTest, TheDirectionFormFliesByItsOwnPropertyAndFailuresGiveNil) {
    // With true as the first argument the second vector is a direction, and the flight comes from
    // the bullet's own property. The first shot sets its speed to 0 and goes back to the pool; the
    // second flies with that property and so is still at the origin after two steps, noting 0.
    // Flash yields no bullet, and its callback is still called, with nil.
    RunLua(R"(
        local function fire(path, done) XEffectManager.GenerateBulletAsync(true, path, Vector3.zero, Vector3(-1, 0,
            0), nil, {}, done) end
        fire('Bare', function(bullet)
            note(('%.5f %.0f'):format(bullet.property.time, bullet.transform.eulerAngles.y))
            bullet.property.speed = 0
            XEffectManager.DestroyBullet(bullet.gid)
        end)
        fire('Bare', function(bullet) step(2) note(bullet.transform.position.magnitude) end)
        fire('Flash', function(bullet) note(tostring(bullet)) end))");
    Step(10);
    EXPECT_EQ(RunLua("return log"), Value("0.30000 180;0;nil;"));
}

TEST_F(BulletTest, FlyingPropsHitEachOtherButNotThemselves) {
    // The props fly head-on between 0 and 3.8, so 1.9 is the middle and tells the two callbacks
    // apart. Each prop is given the whole list, itself included, yet only one report from each is
    // expected. The 2 at the end is the size of GetMap, joined to the log.
    EXPECT_EQ(RunLua(R"(
        fighter(1, 50)
        local function burst(prop) prop:PlayOffsetEffect()
            note(prop.transform.position.x < 1.9 and 'left' or 'right') return true end
        local props = { shoot('Prop', 0, 4, {}, {}, burst), shoot('Prop', 3.8, -0.2, {}, {}, burst) }
        for _, prop in ipairs(props) do prop:RefreshFlyPropsInScene(props) end
        step(12)
        return log .. #manager:GetMap())"),
              Value("left;right;2"));
}

TEST_F(BulletTest, ItsOwnTestFindsTargetsAndOtherPropsByTheirColliders) {
    RunLua(R"(
        local function onHit(_, target) note(target == near.transform and 'fighter' or 'prop') return true end
        near = fighter(1, 0)
        local targets = { fighter(2, 9).transform, near.transform }
        props = { shoot('Prop', 0, 4, {}, targets, onHit), shoot('Prop', 3, 4, {}, targets, onHit),
            shoot('Prop', 5, 4, {}, targets, onHit), shoot('Prop', 5.1, 4, {}, targets, onHit) }
        for _, prop in ipairs(props) do prop:RefreshFlyPropsInScene(props) end)");
    // The prop at 3 touches nothing. The one at 0 finds the near fighter although a distant one is
    // listed first, and the one at 5 finds its neighbour at 5.1. HitDetection is called directly,
    // without a step, so the log holds just these two hits.
    for (const auto& [prop, hits] : {std::pair(2, false), {1, true}, {3, true}}) {
        const Value bullet = RunLua(fmt::format("return props[{}]", prop));
        EXPECT_EQ(ObjectIn<XBulletComponent>(bullet)->HitDetection(), hits) << prop;
    }
    EXPECT_EQ(RunLua("return log"), Value("fighter;prop;"));
}

TEST_F(BulletTest, TenThousandShotsLeaveWhatAHundredLeft) {
    // Counts distinct components, meshes, materials and main textures, inactive objects included.
    // The set makes shared ones count once, so a copy made for each shot would raise the total.
    const auto census = [] {
        std::set<const Object*> things;
        Service<Scene>().ForEachRoot([&](SceneObject& root) {
            for (const Ref<Component>& component : root.GetComponentsInChildren<Component>(true))
                things.insert(component.Get());
            for (const Ref<MeshRenderer>& renderer : root.GetComponentsInChildren<MeshRenderer>(true))
                things.insert(renderer->mesh.Get());
            for (const Ref<Renderer>& renderer : root.GetComponentsInChildren<Renderer>(true)) {
                for (const Ref<Material>& material : renderer->GetSharedMaterials())
                    things.insert({material.Get(), material->GetTexture("_MainTex").Get()});
            }
        });
        return things.size();
    };
    const auto volleys = [&](int count) {
        while (count-- > 0) {
            // Time 0 ends each shot at once, and the callbacks return true and false in turn so
            // that both ways out are taken. The Step that follows lets the effects finish, so that
            // the next volley can reuse them.
            RunLua(
                "for i = 1, 100 do shoot('Shot', i, i, { time = 0 }, {}, function() return i % 2 == 0 end) end "
                "step(3)");
            Step(12);
        }
    };
    RunLua("fighter(1, -5)");
    // The loaded object is dressed before the first volley, so that what is made from it carries a
    // mesh, a material and a texture for the census to count.
    const auto look = Assets::Load<SceneObject>("Flight")->AddComponent<MeshRenderer>();
    look->mesh = New<Mesh>();
    look->SetMaterial(New<Material>());
    look->GetSharedMaterial()->SetTexture("_MainTex", New<RenderTexture>(1, 1, false, 1));
    volleys(1);
    // The first volley fills the pools, so its count is the baseline; the 99 that follow bring the
    // total to ten thousand shots.
    const size_t afterAHundred = census();
    volleys(99);
    EXPECT_EQ(census(), afterAHundred);
    RunLua("assertNothingLive()");
}

}  // namespace
}  // namespace ringside
