/*
 * Adds bullets to the arena and waits until they are loaded, so that a test can fire at once. The
 * prefabs are written first, then preloaded from Lua, with the effects before the bullets that
 * name them.
 */
#pragma once

#include "support/Arena.h"

namespace ringside {

/// Adds to `StageArena` the loaded bullets "Shot" (with all three effects), "Bare" (fly effect only) and "Prop", and
/// the Lua function `shoot(path, x, destX, fields, targets, onHit)`, which fires at a height of 0.5.
inline void StageArmoury(World& world) {
    // Must come first: `step` below uses the global `boxes` that this call sets.
    StageArena(world);
    const auto write = [&](std::string name, std::string_view components) {
        world.WriteResource(name + ".json",
                            fmt::format(R"({{"class": "SceneObject", "components": [{}]}})", components));
    };
    write("Flash",
          R"({"class": "XEffect"}, {"class": "ParticleSystem", "duration": 0.05, "startLifetime": [0.2, 0.2],
            "bursts": [{"count": 1}]})");
    write("Flight", R"({"class": "XEffect"}, {"class": "BoxCollider", "size": [0.2, 0.2, 0.2]},
        {"class": "XBoxBulletHit", "HitBoxConfig": {"Width": 10, "Height": 10}})");
    // The time is slightly more than three default steps of 0.1 seconds, so rounding in their sum
    // cannot end the flight at the third. The bullet's own closing brace is added by each user of
    // this text.
    const std::string flies =
        R"("flyEffectPrefab": "Flight", "flyEffectPath": "Flight", "property": {"speed": 10, "time": 0.30005})";
    write("Bare", R"({"class": "XBulletComponent", )" + flies + "}");
    write("Prop", R"({"class": "XEffectFlyProp", "OffsetEffectPrefab": "Flash", )" + flies + "}");
    write("Shot",
          R"({"class": "XBulletComponent", "fireEffectFollow": true, "fireEffectPrefab": "Flash",
            "fireEffectPath": "Flash",
        "hitEffectPrefab": "Flash", "hitEffectPath": "Flash", )" +
              flies + "}");

    // `shoot` returns what the callback has stored when GenerateBulletAsync returns, which is nil
    // if it has not run yet. In `step`, the effects advance before the boxes are checked, so each
    // check sees the new positions.
    world.RunLua(R"(
        manager = XEffectManager.Instance
        manager.objectContainer = SceneObject('Effects').transform
        manager:PreloadEffectPrefabs({ 'Flash', 'Flight' }, function()
            manager:PreloadBulletPrefabs({ 'Shot', 'Bare', 'Prop' }, function() ready = true end)
        end)

        function shoot(path, x, destX, fields, targets, onHit)
            local property, fired = XBulletProperty(), nil
            for name, value in pairs(fields or {}) do property[name] = value end
            XEffectManager.GenerateBulletAsync(false, path, Vector3(x, 0.5, 0), Vector3(destX, 0.5, 0), property, onHit,
                targets, function(bullet) fired = bullet end)
            return fired
        end

        function step(count, seconds)
            for _ = 1, count do XEffectManager.FixedUpdate(seconds or 0.1) boxes:Update() end
        end)");
    // `ready` is nil until the inner preload calls back, and nil does not equal true, so the world
    // keeps stepping.
    world.StepUntil([&] { return world.RunLua("return ready") == Value(true); });
}

}  // namespace ringside
