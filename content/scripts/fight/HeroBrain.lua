-- Runs the hero to the right and fights whatever he meets, unless the player steers him.
local Skills = require("data/Skills")

local HeroBrain = {}
HeroBrain.__index = HeroBrain

local REACH, SIGHT = 1.55, 7
local COMBO = { "Jab", "Slash" }
local DODGE_COOLDOWN = 9

-- By name: from how far away a skill is of use, and what it does.
local USES = {
    Rush = { from = 2, to = 3.5, use = function(hero) hero:Act("Rush") end },
}

function HeroBrain.New(fight, hero)
    return setmetatable({ fight = fight, hero = hero, steering = 0, blows = 0, readyAt = {}, dodgeAt = 0 }, HeroBrain)
end

function HeroBrain:UseSkill(skill)
    local now = self.fight.time
    if not USES[skill.name] or not self.hero:IsFree() or now < (self.readyAt[skill] or 0) then return false end
    self.readyAt[skill] = now + skill.cooldown
    USES[skill.name].use(self.hero)
    return true
end

function HeroBrain:Think()
    local hero = self.hero
    if not hero:IsFree() then return end
    local target = self:NearestTarget()
    local offset = target and target.x - hero.x or math.huge
    local isInReach = math.abs(offset) <= REACH and math.abs(target.y - hero.y) < 1

    if self.steering ~= 0 then
        hero:Move(self.steering)
        if isInReach and offset * self.steering > 0 then self:Strike() end
        return
    end

    -- Above his target, he walks on until there is a way down.
    local isAbove = target and hero.isOnGround and hero.y - target.y >= 1
    if not isAbove then hero:Face(offset) end
    hero:Move((isAbove or math.abs(offset) > REACH) and hero.facing or 0)
    if not hero.isOnGround then return end
    if hero.isWarned and self.fight.time >= self.dodgeAt then
        self.dodgeAt = self.fight.time + DODGE_COOLDOWN
        hero:Jump()
    elseif isInReach then
        self:Strike()
    elseif hero.isBlocked then
        hero:Jump()
    elseif target and target.isOnGround then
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
        if range and distance >= range.from and distance <= range.to and self:UseSkill(skill) then return end
    end
end

-- A foe wherever it is, or else a barrel that he can see ahead.
function HeroBrain:NearestTarget()
    local hero, nearest = self.hero, nil
    for _, other in ipairs(self.fight.fighters) do
        if hero:IsHostileTo(other) and (not nearest or math.abs(other.x - hero.x) < math.abs(nearest.x - hero.x)) then
            nearest = other
        end
    end
    return nearest or self.fight.course:BarrelAhead(hero.x, SIGHT)
end

return HeroBrain
