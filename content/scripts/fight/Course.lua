-- What stands in the hero's way: gates that each release a wave, and barrels to break.
local Course = {}
Course.__index = Course

-- Fighters and barrels share one range of ids in hit reports.
local FIRST_BARREL_ID = 1000

function Course.New(fight, template)
    local self = setmetatable({ fight = fight, barrels = {}, gatesLeft = 0 }, Course)
    local course = Instantiate(template, fight.root.transform).transform
    for i = 1, course.childCount do
        local child = course:GetChild(i)
        if child:GetComponent(XLevelGenerator) then self.gatesLeft = self.gatesLeft + 1 end
        local box = child:GetComponent(XBoxFlexibleHurt)
        if box then
            table.insert(self.barrels, { box = box, id = FIRST_BARREL_ID + i, x = child.position.x, y = 0 })
            box:SetActiveIdInLua(FIRST_BARREL_ID + i)
            XBoxSystem.GetSingleton():RegisterFlexibleHurtBox(box)
        end
    end
    self.waves = self.gatesLeft
    return self
end

-- The hero is in a trigger area. This comes in every step until he has left it.
function Course:Enter(area)
    if area.type ~= XBoxExtraAreaType.Generator or not area.active then return end
    area.active = false
    self.gatesLeft = self.gatesLeft - 1
    self.fight:Announce(("Wave %d of %d"):format(area.gid, self.waves))
    for place, kind in ipairs(area.groups) do
        self.fight:SpawnFoe(kind, area.right + 4 + 1.2 * place, 4 + place / 2)
    end
end

function Course:BarrelAhead(x, sight)
    for _, barrel in ipairs(self.barrels) do
        if barrel.x > x and barrel.x - x < sight then return barrel end
    end
end

-- False when `id` is no barrel's.
function Course:Break(id, breaker)
    for i, barrel in ipairs(self.barrels) do
        if barrel.id == id then
            table.remove(self.barrels, i)
            XBoxSystem.GetSingleton():UnRegisterFlexibleHurtBox(barrel.box)
            Destroy(barrel.box.gameObject)
            breaker.human:PlaySound(self.fight.templates.Hit, Vector3.zero, 0)
            self.fight:ShowEffect("Effects/Burst", Vector3(barrel.x, 0.5, 0))
            self.fight.missiles:ScatterCoins(barrel.x, 0.5, 6)
            return true
        end
    end
    return false
end

return Course
