-- Everything that flies: the hero's bolt and lance, the hexer's bomb, and coins.
local Library = require("fight/Library")

local Missiles = {}
Missiles.__index = Missiles

local SHOTS = "Arena/Shots/"

-- It waits, so it must be called from a routine.
function Missiles.Load(fight)
    local effects, bullets = { "Effects/Muzzle", "Effects/Burst" }, {}
    for _, name in ipairs({ "Bolt", "Lance", "Bomb", "Coin" }) do
        table.insert(bullets, SHOTS .. name)
        table.insert(effects, SHOTS .. name .. "Flight")
    end
    Library.Preload(effects, bullets)
    return setmetatable({ fight = fight, propIds = {} }, Missiles)
end

local function Property(fields)
    local property = XBulletProperty()
    for name, value in pairs(fields) do property[name] = value end
    return property
end

local function HandOf(caster)
    return Vector3(caster.x + 0.7 * caster.facing, caster.y + 1.2, 0)
end

local function Ahead(caster, distance)
    return HandOf(caster) + Vector3(distance * caster.facing, 0, 0)
end

-- Homes on its target, or flies straight without one.
function Missiles:Bolt(caster, target)
    local property = Property({ time = 0.8, follow = target ~= nil, traceSpeed = target and 13 or 0 })
    self:AddProp(self:Fire("Bolt", caster, Ahead(caster, 10), property, 1.1, target))
end

-- Runs through everyone in its way.
function Missiles:Lance(caster)
    local property = Property({ bulletType = XBulletType.Pirce, time = 0.8, attackInterval = 0.09 })
    self:Fire("Lance", caster, Ahead(caster, 11), property, 0.45)
end

-- Lobbed at where its target stands now.
function Missiles:Bomb(caster, target)
    local property = Property({ time = 1, gravity = 14, minHeight = 0 })
    self:AddProp(self:Fire("Bomb", caster, Vector3(target.x, target.y + 0.5, 0), property, 1, target))
end

-- They are for show: where they hop is left to chance, so they must not touch the fight.
function Missiles:ScatterCoins(x, y, count)
    local property, at = Property({ bulletType = XBulletType.Trace }), Vector3(x, y, 0)
    for _ = 1, count do
        XEffectManager.GenerateBulletAsync(false, SHOTS .. "Coin", at, at, property, nil, { self.fight.hero.transform })
    end
end

-- Fires at all of the caster's foes, `first` before the others, and gives the bullet. A hit deals that `share` of the
-- caster's strength.
function Missiles:Fire(name, caster, destination, property, share, first)
    local targets, victims, facing = {}, {}, caster.facing
    for _, fighter in ipairs(self.fight.fighters) do
        if caster:IsHostileTo(fighter) then
            table.insert(targets, fighter == first and 1 or #targets + 1, fighter.transform)
            victims[fighter.transform] = fighter
        end
    end

    local function OnHit(bullet, target)
        if caster:IsHostileTo(victims[target]) then
            victims[target]:Hurt(caster.stats.attack * share, 2 * facing, bullet.transform.position)
        elseif target and not victims[target] then
            bullet:PlayOffsetEffect()
        end
        return true
    end

    local fired
    XEffectManager.GenerateBulletAsync(false, SHOTS .. name, HandOf(caster), destination, property, OnHit, targets,
        function(bullet) fired = bullet end)
    return fired
end

-- Bolts and bombs are flying props, which burst on each other. They are kept by id, since the objects are reused.
function Missiles:AddProp(prop)
    local flying = { prop }
    for _, id in ipairs(self.propIds) do
        local other = XEffectManager.GetBullet(id)
        if other and not other.GetIsStop then table.insert(flying, other) end
    end
    self.propIds = {}
    for i, other in ipairs(flying) do
        self.propIds[i] = other.gid
        other:RefreshFlyPropsInScene(flying)
    end
end

return Missiles
