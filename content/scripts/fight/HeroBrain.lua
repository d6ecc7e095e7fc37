-- Runs the hero to the right and fights whatever he meets, unless the player steers him.
local Missiles = require("fight/Missiles")
local Skills = require("data/Skills")

local HeroBrain = {}
HeroBrain.__index = HeroBrain

local REACH, SIGHT = 1.55, 7
local COMBO = { "Jab", "Slash" }
local DODGE_COOLDOWN = 9

local function Cast(missile)
    return function(hero, brain)
        hero:Act("Cast", function() missile(brain.fight.missiles, hero, brain:NearestFoe()) end)
    end
end

-- By name: from how far away a skill is of use, and what it does.
local USES = {
    Bolt = { from = 3, to = 7, use = Cast(Missiles.Bolt) },
    Lance = { from = 3, to = 7, use = Cast(Missiles.Lance) },
    Rush = { from = 1.7, to = 3.5, use = function(hero) hero:Act("Rush") end },
}

function HeroBrain.New(fight, hero)
    return setmetatable({ fight = fight, hero = hero, steering = 0, blows = 0, readyAt = {}, dodgeAt = 0 }, HeroBrain)
end

function HeroBrain:UseSkill(skill)
    local now = self.fight.time
    if not self.hero:IsFree() or now < (self.readyAt[skill] or 0) then return false end
    self.readyAt[skill] = now + skill.cooldown
    USES[skill.name].use(self.hero, self)
    return true
end

function HeroBrain:Think()
    local hero = self.hero
    if not hero:IsFree() then return end
    local foe = self:NearestFoe()
    local target = foe or self.fight.course:BarrelAhead(hero.x, SIGHT)
    local offset = target and target.x - hero.x or math.huge
    local isInReach = math.abs(offset) <= REACH and math.abs(target.y - hero.y) < 1

    if self.steering ~= 0 then
        hero:Move(self.steering)
        if isInReach and offset * self.steering > 0 then self:Strike() end
        return
    end

    -- Above his target, he walks on until there is a way down.
    local isAbove = target and hero.isOnGround and hero.y - target.y >= 1
    local isDroppingIn = foe and not foe.isOnGround and foe.y > hero.y
    if not isAbove then hero:Face(offset) end
    hero:Move((isAbove or math.abs(offset) > REACH and not isDroppingIn) and hero.facing or 0)
    if not hero.isOnGround then return end
    if hero.isWarned and self.fight.time >= self.dodgeAt then
        self.dodgeAt = self.fight.time + DODGE_COOLDOWN
        hero:Jump()
    elseif isInReach then
        self:Strike()
    elseif hero.isBlocked then
        hero:Jump()
    elseif foe and foe.isOnGround then
        self:TrySkills(math.abs(offset))
    end
end

function HeroBrain:Strike()
    self.hero:Act(COMBO[self.blows % #COMBO + 1])
    self.blows = self.blows + 1
end

function HeroBrain:TrySkills(distance)
    for _, skill in ipairs(Skills) do
        local range = USES[skill.name]
        if distance >= range.from and distance <= range.to and self:UseSkill(skill) then return end
    end
end

function HeroBrain:NearestFoe()
    local hero, nearest = self.hero, nil
    for _, other in ipairs(self.fight.fighters) do
        if hero:IsHostileTo(other) and (not nearest or math.abs(other.x - hero.x) < math.abs(nearest.x - hero.x)) then
            nearest = other
        end
    end
    return nearest
end

return HeroBrain
