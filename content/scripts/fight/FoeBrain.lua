-- Closes in on the hero, waits its turn behind its mates, and goes through its moves.
local FoeBrain = {}
FoeBrain.__index = FoeBrain

local ELBOW_ROOM = 0.9

function FoeBrain.New(fight, foe)
    return setmetatable({ fight = fight, foe = foe, turns = 0, readyAt = 0 }, FoeBrain)
end

function FoeBrain:Think()
    local foe, hero, now = self.foe, self.fight.hero, self.fight.time
    if not foe:IsFree() then
        if foe.action ~= "Hit" then self.readyAt = now + foe.stats.rest end
        return
    end

    local offset = hero.x - foe.x
    foe:Face(offset)
    foe:Move(0)
    if hero:IsDown() then
        if foe.isOnGround then foe:Act("Cheer") end
    elseif math.abs(offset) > foe.stats.reach then
        if self:IsQueueing() then return end
        foe:Move(foe.facing)
        if foe.isBlocked then foe:Jump() end
    elseif foe.isOnGround and now >= self.readyAt then
        local moves = foe.stats.moves
        foe:Act(moves[self.turns % #moves + 1], function() self.fight.missiles:Bomb(foe, hero) end)
        self.turns = self.turns + 1
    end
end

function FoeBrain:IsQueueing()
    local foe = self.foe
    for _, other in ipairs(self.fight.fighters) do
        local ahead = (other.x - foe.x) * foe.facing
        if other.layer == foe.layer and not other:IsDown() and ahead > 0 and ahead < ELBOW_ROOM then return true end
    end
    return false
end

return FoeBrain
