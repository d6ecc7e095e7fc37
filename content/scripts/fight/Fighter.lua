-- One body in the fight, hero or foe: how it moves, strikes and is struck. What it wants comes from a brain.
local Fighter = {}
Fighter.__index = Fighter

local STEP = XBoxComponent.FRAME_DELTA_TIME / 1000
local GRAVITY, JUMP_SPEED, FALL_SPEED, RUSH_SPEED = 28, 11.5, 15, 11
-- The share of a knock that is left after one step.
local KNOCK_DECAY = 0.8
Fighter.BODY_BOX, Fighter.HURT_BOX = 1, 2
local CAUGHT = 2
-- The camera's impulse for each of a hit reaction's shakes.
local SHAKES = { 0.35, 0.7, 1.3, 1 }

-- `stats` has name, health, attack, speed and size.
function Fighter.New(fight, id, avatar, stats, layer, x, y)
    local self = setmetatable({
        fight = fight, id = id, stats = stats, layer = layer, health = stats.health,
        x = x, y = y, lastX = x, lastY = y, rise = 0, knock = 0, heading = 0, groundY = 0,
        -- Each has a depth of its own, so that figures that overlap do not flicker.
        z = id % 3 * 0.2 - 0.2,
    }, Fighter)

    XLuaScript.AddLuaScript(Instantiate(avatar, fight.root.transform), self)
    self.transform.localScale = Vector3.one * stats.size
    self.skin = self.transform:Find("Shape/Renderer"):GetComponent(SkinnedMeshRenderer)
    self.trail = self.transform:Find("Trail"):GetComponent(SkinnedMeshRenderer)
    self.skin.transform.localPosition = Vector3.zero
    self.skin.gameObject.layer = Camera.NameToLayer("Player")
    self.trail.mesh, self.trail.bones = self.skin.mesh, self.skin.bones
    self.gameObject:SetActive(true)
    self.shadow = Instantiate(fight.templates.Shadow, self.transform).transform
    -- The animator stays disabled and is advanced with each step, so that clip events fall on the same step every time.
    self.animator = self.this:GetComponent(Animator)
    self:JoinBoxSystem()
    self:Face(layer == XBoxLayer.Hero and 1 or -1)
    self:Place(1)
    return self
end

function Fighter:JoinBoxSystem()
    local human = self.this:GetComponent(XHumanComponent)
    self.human = human
    human.cid = self.id
    human:GenerateBoneNogPoint()
    human:SetBoxLayer(self.layer)
    human:SetNextMovePos(Vector3(self.x, self.y, 0), false, true)
    human.BodyMeeting = function(_, position, isOnGround) self:Arrive(position, isOnGround) end
    human.ReceiveAttackWarning = function(isWarned) self.isWarned = isWarned end
    human.HugOther = function(event, _, victim)
        if event == CAUGHT then self:Throw(self.fight:Find(victim)) end
    end
    XBoxSystem.GetSingleton():Register(human)
end

-- Takes another avatar's looks. All parts list the same bones, so with as many parts only the mesh differs.
function Fighter:Wear(avatar)
    local mesh = avatar.transform:Find("Shape/Renderer"):GetComponent(SkinnedMeshRenderer).mesh
    self.skin.mesh, self.trail.mesh = mesh, mesh
end

function Fighter:Dissolve(seconds)
    self.shadow.gameObject:SetActive(false)
    XStaticEffect.Dissolve(self.skin.gameObject, seconds, false, nil)
end

function Fighter:Remove()
    XBoxSystem.GetSingleton():UnRegister(self.human)
    Destroy(self.gameObject)
end

function Fighter:IsDown() return self.health <= 0 end
function Fighter:IsFree() return not self.action end
function Fighter:IsHostileTo(other) return other ~= nil and other.layer ~= self.layer and not other:IsDown() end

function Fighter:Face(direction)
    if direction == 0 then return end
    self.facing = direction > 0 and 1 or -1
    self.human.NogPoint.center.localScale = Vector3(self.facing, 1, 1)
end

-- From -1 to 1; it holds until the next call.
function Fighter:Move(heading)
    self.heading = heading
    self:Face(heading)
end

function Fighter:Jump()
    if self.isOnGround and self:IsFree() then self.rise = JUMP_SPEED end
end

-- Plays a state to its end, breaking off whatever the last one had begun. A cast calls `onRelease` at its event.
function Fighter:Act(state, onRelease)
    self.human:AttackEnd()
    self.human:AttackWarningEnd()
    self.human:AnimationHugEnd(nil)
    self.action, self.state, self.onRelease, self.heading = state, state, onRelease, 0
    self.animator:CrossFade(state, 0.05)
end

-- Says where it wants to be. The box system answers with `Arrive`.
function Fighter:Step()
    -- Effects and bullets go by the transform, so during a step it is where the body really is.
    self:Place(1)
    self.human:FreezeUpdate(STEP)
    local dx, dy = 0, 0
    if self.human:GetFreezeDuration() == 0 then
        local speed = self.action == "Rush" and self.facing * RUSH_SPEED or self.heading * self.stats.speed
        self.knock = math.abs(self.knock) > 0.2 and self.knock * KNOCK_DECAY or 0
        self.rise = math.max(self.rise - GRAVITY * STEP, -FALL_SPEED)
        dx, dy = (speed + self.knock) * STEP, self.rise * STEP
    end
    self.isMoving = dx ~= 0
    self.human:SetNextMovePos(Vector3(self.x + dx, self.y + dy, 0), false, false)
    self:Animate()
end

function Fighter:Animate()
    if self.action and not self:IsDown() then
        local playing = self.human:GetCurrentAnimatorState()
        if playing.normalizedTime >= 1 and not playing.loop then self.action = nil end
    end
    local state = self.action or not self.isOnGround and "Jump" or self.heading ~= 0 and "Run" or "Idle"
    if state ~= self.state then
        self.state = state
        self.animator:CrossFade(state, 0.1)
    end
    self.animator:Advance(STEP)
end

function Fighter:Arrive(position, isOnGround)
    self.isBlocked = self.isMoving and position.x == self.x
    self.lastX, self.lastY = self.x, self.y
    self.x, self.y, self.isOnGround = position.x, position.y, isOnGround
    if isOnGround then self.rise = math.max(self.rise, 0) end
    if isOnGround or self.y < self.groundY then self.groundY = isOnGround and self.y or 0 end
    self:Place(1)
end

-- Shows it that far through its last step.
function Fighter:Place(fraction)
    local x, y = self.x - (self.x - self.lastX) * (1 - fraction), self.y - (self.y - self.lastY) * (1 - fraction)
    self.transform.position = Vector3(x, y, self.z)
    self.shadow.position = Vector3(x, self.groundY, self.z)
end

function Fighter:OnAnimationEvent(event)
    if event.stringParameter == "release" and self.onRelease then self.onRelease() end
end

function Fighter:OnAnimationAttackStart(event)
    local attack = XUtility.ToHeroAttackCheckPoint(event)
    self.human:IsHitEventHits(attack, nil, function(ids, points)
        for i, id in ipairs(ids) do self:Land(attack.hitReact, id, points[i]) end
    end)
end

function Fighter:OnAnimationAttackEnd()
    self.human:AttackEnd()
end

function Fighter:Land(react, id, point)
    local victim = self.fight:Find(id)
    if self:IsHostileTo(victim) then
        victim:Hurt(self.stats.attack * react.moveScale, self.facing * react.knockSpeed, point)
        victim.human:Freeze(react.groundFreeze, true, false, 0.06, false)
    elseif not self.fight.course:Break(id, self) then
        return
    end
    self.human:Freeze(react.groundFreezeSelf, false, false)
    self.fight.camera:PlayImpulse(SHAKES[react.cameraShake] or 0)
end

function Fighter:Throw(victim)
    if not self:IsHostileTo(victim) then return end
    self.human:AnimationHugEnd(nil)
    victim:Hurt(self.stats.attack * 1.5, self.facing * 14, victim.human:GetMiddlePoint())
    victim.rise = JUMP_SPEED * 0.85
    self.fight.camera:PlayImpulse(SHAKES[3])
    self.fight:Announce(("The %s hurls you away!"):format(self.stats.name))
end

function Fighter:Hurt(damage, knock, point)
    self.health = math.max(self.health - damage, 0)
    self.human:PlaySound(self.fight.templates.Hit, point, 0)
    self.fight:ShowEffect("Effects/HitSpark", Vector3(point.x, point.y, -0.6))
    if self:IsDown() then
        self.knock = knock * 2
        self:Act("Fall")
        self.human:DisableBoxes(Fighter.BODY_BOX + Fighter.HURT_BOX)
    elseif not self.stats.isUnshakable then
        self.knock = knock
        self:Act("Hit")
    end
    self.fight:OnHurt(self)
end

return Fighter
