/*
 * Provides what fight tests need in order to place things by exact numbers: a bullet with fixed
 * boxes, and a Lua vocabulary for fighters, areas and attacks. StageArena writes the box files,
 * restarts the world, loads the files as Lua globals and then defines the functions, which use
 * those globals. The fighters' callbacks and the attacks add their results to one string that a
 * test can compare.
 */
#pragma once

#include "combat/boxes/XBoxSystem.h"
#include "engine/assets/Assets.h"
#include "support/World.h"

namespace ringside {

/// A bullet that stands still with the boxes it is given, and writes down what the box system tells it.
class StillBullet : public XBoxProjectile {
public:
    static void Describe(Class<StillBullet>& c) { c.Base<XBoxProjectile>().Holds(&StillBullet::onCall); }

    /// Registered with the box system.
    static Ref<StillBullet> Make(std::string name, const XBoxRect& hit) {
        const auto bullet = SceneObject::Create(std::move(name))->AddComponent<StillBullet>();
        // Set before registration, so that the box system never meets this bullet with a default
        // box.
        bullet->hit = hit;
        XBoxSystem::GetSingleton().RegisterBullet(bullet);
        return bullet;
    }

    XBoxRect GetBulletHitBox() const override { return hit; }
    XBoxRect GetBulletWarningBox() const override { return warning; }
    Ref<Transform> GetFlyEffectTrans() const override { return GetTransform(); }
    void HitRunOut() override { onCall({}); }
    // Reports every contact as accepted, whatever the list holds.
    bool CallHitDetection(const std::vector<Ref<Transform>>& transList) override {
        onCall(transList);
        return true;
    }

    // Make fills in only `hit`; a test that needs a warning box sets `warning` itself.
    XBoxRect hit, warning;
    /// Given what it touched, which is nothing for a run-out check.
    Delegate<void(std::vector<Ref<Transform>>)> onCall;
};

/// Gives the world's Lua a small vocabulary for staging fights. All reports are appended to the string `log`.
inline void StageArena(World& world) {
    // Sizes are in hundredths of a unit. A width counts to both sides of the offset and a height
    // upwards from it, so 25 by 120 is half a unit wide and 1.2 high. The two damage boxes cover
    // heights 0 to 40 and 41 to 120.
    world.WriteResource("Body.json", R"({"class": "XBodyBoxConfigObject", "BodyBoxWidth": 25, "BodyBoxHeight": 120,
        "ReceiveDamageBoxes": [{"BoxWidth": 25, "BoxHeight": 40},
            {"BoxOffsetY": 41, "BoxWidth": 20, "BoxHeight": 79}]})");
    // Bodies that clips switch to: far ahead, behind and wide, low and narrow.
    world.WriteResource("Shifted.json", R"({"class": "XBodyBoxConfigObject", "BodyBoxOffsetX": 150,
        "BodyBoxWidth": 25, "BodyBoxHeight": 120})");
    // Covers -130 to -50 across, entirely behind the fighter's middle, and 20 to 120 in height.
    world.WriteResource("Behind.json", R"({"class": "XBodyBoxConfigObject", "BodyBoxOffsetX": -90,
        "BodyBoxOffsetY": 20, "BodyBoxWidth": 40, "BodyBoxHeight": 100})");
    // Covers 30 to 40 across and -15 to 35 in height, so it dips below the feet.
    world.WriteResource("Low.json", R"({"class": "XBodyBoxConfigObject", "BodyBoxOffsetX": 35, "BodyBoxOffsetY": -15,
        "BodyBoxWidth": 5, "BodyBoxHeight": 50})");
    // Includes the closing brace of the object, which the two formats below leave out. Braces in
    // an argument are not doubled.
    constexpr std::string_view reach = R"("OffsetX": 60, "Width": 40, "Height": 100})";
    world.WriteResource("Reach.json", fmt::format(R"({{"class": "XBoxHugConfigObject", {})", reach));
    world.WriteResource("Super.json",
                        fmt::format(R"({{"class": "XBoxHugConfigObject", "HugType": "Super", {})", reach));
    world.Restart();
    for (const char* asset : {"Body", "Shifted", "Behind", "Low", "Reach", "Super"})
        world.SetGlobal(asset, Assets::Load<Asset>(asset));
    world.SetGlobal("Area", world.Template(R"({"components": [{"class": "BoxCollider"}, {"class": "XLevelEvent"}]})"));

    // An id must not be 0, since it is also the horizontal scale, and 2 and -2 would share the cid
    // 2. `area` takes the lower left corner: left 2 and width 4 put the centre at 4. It changes
    // the shared template before each copy, so it sets all the values every time. `note` accepts
    // only strings and numbers, as table.concat fails on others; a hit reads like "1 hit 2
    // 0.5,1;".
    world.RunLua(R"(
        boxes, log, HOLLOW, SOLID, TRIGGER = XBoxSystem.GetSingleton(), '', 1, 2, 3
        function note(...) log = log .. table.concat({ ... }, ' ') .. ';' end
        function event(object) local e = AnimationEvent() e.objectParameter = object return e end

        -- Half a unit wide, with its feet at (x, y). A negative id faces left and is an enemy.
        function fighter(id, x, y)
            local object, shape = SceneObject(tostring(math.abs(id))), SceneObject('Shape')
            shape.transform:SetParent(object.transform)
            shape.transform.localScale = Vector3(id, 1, 1)
            local f = object:AddComponent(XBoxComponent)
            f.cid = math.abs(id)
            f:InitBox() f:GenerateBoneNogPoint() f:AnimationBodyBox(event(Body))
            f:SetBoxLayer(id < 0 and XBoxLayer.Enemy or XBoxLayer.Hero)
            f:SetNextMovePos(Vector3(x, y or 0, 0), false, true)
            f:SetNextTransMovePos(Vector3(x, y or 0, 0), false, true)
            f.ReceiveAttackWarning = function(enter) note(f.cid, enter and 'warned' or 'safe') end
            f.HugOther = function(...) note(f.cid, 'hug', ...) end
            boxes:Register(f)
            return f
        end

        function area(kind, left, bottom, width, height)
            Area:GetComponent(XBoxExtraArea).ExtraGroundProperty = kind
            Area:GetComponent(BoxCollider).size = Vector3(width, height, 1)
            return Instantiate(Area, Vector3(left + width / 2, bottom + height / 2, 0), Quaternion.identity)
        end

        -- Reaches from 0.2 to 1 unit ahead.
        function attack(f, after)
            local point = XBoxAttackCheckPointObject()
            point.attackBoxOffsetX, point.attackBoxWidth, point.attackBoxHeight = 60, 40, 100
            f:IsHitEventHits(point, nil, function(ids, points)
                for i, id in ipairs(ids) do note(f.cid, 'hit', id, ('%g,%g'):format(points[i].x, points[i].y)) end
                if after then after() end
            end)
        end)");
}

}  // namespace ringside
