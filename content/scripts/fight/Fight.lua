-- One stage, from loading its arena to the last foe's fall.
--
--     local fight = Fight.Start{ stage = 1, equipment = { weapon = 1, armor = 4 },
--                                onEvent = function(text) end, onHealth = function(fraction) end,
--                                onFinished = function(won) end, onStep = function(step) end }
--
-- The fight advances in steps of 33 ms and knows no chance: the same calls on the same steps give the same `hash`.
local Course = require("fight/Course")
local Fighter = require("fight/Fighter")
local FoeBrain = require("fight/FoeBrain")
local Foes = require("data/Foes")
local HeroBrain = require("fight/HeroBrain")
local Items = require("data/Items")
local Library = require("fight/Library")
local Missiles = require("fight/Missiles")
local Skills = require("data/Skills")

local Fight = {}
Fight.__index = Fight

local STEP = XBoxComponent.FRAME_DELTA_TIME / 1000
-- Seconds for which the fallen lie and then dissolve, and between the last blow and `onFinished`.
local LYING_TIME, DISSOLVE_TIME, CURTAIN_TIME = 0.6, 0.9, 2
local GROWTH_PER_STAGE = 0.1
local TEMPLATES = { "Arena/Arena", "Arena/Chunk", "Arena/Course", "Arena/Shadow", "Sounds/Hit" }
local EFFECTS = { "Effects/HitSpark", "Effects/Slash", "Effects/Dust", "Arena/Warning" }

local function FindById(list, id)
    for _, entry in ipairs(list) do
        if entry.id == id then return entry end
    end
end

-- What is worn in a slot; the plainest item when `equipment` names none that fits.
local function Worn(equipment, slot)
    local item = FindById(Items, equipment and equipment[slot])
    if item and item.slot == slot then return item end
    for _, plainest in ipairs(Items) do
        if plainest.slot == slot then return plainest end
    end
end

local function HeroAvatar(equipment)
    local weapon, armor = Worn(equipment, "weapon"), Worn(equipment, "armor")
    return Library.Avatar({ "Figures/Hero/Knight", "Figures/Hero/" .. armor.part, "Figures/Hero/" .. weapon.part })
end

local function HeroStats(equipment)
    local weapon, armor = Worn(equipment, "weapon"), Worn(equipment, "armor")
    return { name = "Hero", attack = weapon.attack, health = armor.health, speed = 4.8, size = 1 }
end

function Fight.Start(options)
    local self = setmetatable({
        options = options, equipment = options.equipment, root = SceneObject("Fight"),
        templates = {}, avatars = {}, fighters = {}, lastId = 0, step = 0, time = 0, hash = 0,
    }, Fight)
    StartRoutine(function() self:Run() end, self.root)
    return self
end

function Fight:Stop()
    if not IsAlive(self.root) then return end
    self.isStopped = true
    for _, fighter in ipairs(self.fighters) do fighter:Remove() end
    if self.chunks then self.chunks:DestroyAllChunk() end
    XEffectManager.DestroyAllBullet()
    XBoxSystem.GetSingleton():Init()
    self.root:SetActive(false)
    Destroy(self.root)
end

function Fight:SetEquipment(equipment)
    self.equipment = equipment
    local hero = self.hero
    if not hero or self.isStopped then return end

    local stats = HeroStats(equipment)
    hero.health, hero.stats = hero.health / hero.stats.health * stats.health, stats
    StartRoutine(function()
        local avatar = HeroAvatar(equipment)
        if hero.stats == stats then hero:Wear(avatar) end
    end, hero.gameObject)
end

-- From -1 to 1. At 0 the hero decides for himself again.
function Fight:Steer(x)
    if self.hero then self.hero.brain.steering = math.max(-1, math.min(x, 1)) end
end

-- While he attacks, the jump waits for the attack's end rather than being lost.
function Fight:Jump()
    local hero = self.hero
    if not hero or hero:IsDown() then return end
    if hero:IsFree() then
        hero:Jump()
    else
        self.isJumpWaiting = true
    end
end

function Fight:JumpIfWaiting()
    local hero = self.hero
    if not self.isJumpWaiting or not hero then return end
    if hero:IsDown() then
        self.isJumpWaiting = false
    elseif hero:IsFree() then
        self.isJumpWaiting = false
        hero:Jump()
    end
end

-- False while the skill is cooling down or the hero is busy.
function Fight:UseSkill(id)
    local skill = FindById(Skills, id)
    return skill ~= nil and self.hero ~= nil and not self.isStopped and self.hero.brain:UseSkill(skill)
end

function Fight:Run()
    local heroAvatar = self:Load()
    if self.isStopped then return end
    self:Stage(heroAvatar)

    local owed = 0
    while not self.isStopped do
        owed = owed + Time.deltaTime
        while owed >= STEP and not self.isStopped do
            owed = owed - STEP
            self:Step()
        end
        -- Frames and steps do not keep the same beat.
        for _, fighter in ipairs(self.fighters) do fighter:Place(owed / STEP) end
        coroutine.yield()
    end
end

function Fight:Load()
    for _, path in ipairs(TEMPLATES) do self.templates[path:match("%w+$")] = Library.Template(path) end
    for kind, foe in ipairs(Foes) do self.avatars[kind] = Library.Avatar(foe.parts) end
    Library.Preload(EFFECTS, {})
    self.missiles = Missiles.Load(self)

    -- The player may change his mind while it loads.
    local equipment, avatar
    repeat
        equipment = self.equipment
        avatar = HeroAvatar(equipment)
    until equipment == self.equipment
    return avatar
end

function Fight:Stage(heroAvatar)
    local arena = Instantiate(self.templates.Arena, self.root.transform)
    self.course = Course.New(self, self.templates.Course)
    self.hero = self:AddFighter(heroAvatar, HeroStats(self.equipment), XBoxLayer.Hero, HeroBrain, 0, 0)
    self.hero.human.ExtraMeeting = function(area) self.course:Enter(area) end

    self.chunks = arena:GetComponent(XChunkManager)
    self.chunks.currentChunk = Instantiate(self.templates.Chunk):GetComponent(XChunk)
    self.chunks.currentChunk:UpdateLoadPath("Arena/Chunk", true)
    self.chunks.target = self.hero.gameObject
    self.camera = arena:GetComponent(XCameraFight)
    self.camera.Follow = self.hero.gameObject
    self:Tell("onHealth", 1)
end

function Fight:AddFighter(avatar, stats, layer, Brain, x, y)
    self.lastId = self.lastId + 1
    local fighter = Fighter.New(self, self.lastId, avatar, stats, layer, x, y)
    fighter.brain = Brain.New(self, fighter)
    table.insert(self.fighters, fighter)
    return fighter
end

function Fight:SpawnFoe(kind, x, y)
    local foe, might = Foes[kind], 1 + GROWTH_PER_STAGE * ((self.options.stage or 1) - 1)
    local stats = setmetatable({ health = foe.health * might, attack = foe.attack * might }, { __index = foe })
    self:AddFighter(self.avatars[kind], stats, XBoxLayer.Enemy, FoeBrain, x, y)
end

function Fight:Find(id)
    return FindById(self.fighters, id)
end

function Fight:Step()
    self.step = self.step + 1
    self.time = self.step * STEP
    self:Tell("onStep", self.step)
    if self.isStopped then return end

    self:JumpIfWaiting()
    for _, fighter in ipairs(self.fighters) do fighter.brain:Think() end
    for _, fighter in ipairs(self.fighters) do fighter:Step() end
    XEffectManager.FixedUpdate(STEP)
    XBoxSystem.GetSingleton():Update()
    if self.isStopped then return end

    self:ClearTheFallen()
    self:UpdateHash()
    self:Judge()
end

function Fight:OnHurt(fighter)
    if fighter == self.hero then
        self:Tell("onHealth", fighter.health / fighter.stats.health)
    elseif fighter:IsDown() then
        fighter.dissolveAt = self.time + LYING_TIME
        self.missiles:ScatterCoins(fighter.x, fighter.y + 1, 3)
        self:Announce(fighter.stats.name .. " defeated")
    end
end

function Fight:ClearTheFallen()
    for i = #self.fighters, 1, -1 do
        local fighter = self.fighters[i]
        if fighter.dissolveAt and self.time >= fighter.dissolveAt then
            fighter.dissolveAt, fighter.goneAt = nil, self.time + DISSOLVE_TIME
            fighter:Dissolve(DISSOLVE_TIME)
        elseif fighter.goneAt and self.time >= fighter.goneAt then
            table.remove(self.fighters, i):Remove()
        end
    end
end

function Fight:UpdateHash()
    for _, fighter in ipairs(self.fighters) do
        for _, value in ipairs({ fighter.x, fighter.y, fighter.health }) do
            self.hash = (self.hash * 31 + math.floor(value * 1000 + 0.5)) % 2147483647
        end
    end
end

function Fight:Judge()
    local hero = self.hero
    if not self.curtainAt then
        local isCleared = self.course.gatesLeft == 0
        for _, fighter in ipairs(self.fighters) do isCleared = isCleared and not hero:IsHostileTo(fighter) end
        if hero:IsDown() or isCleared then self.curtainAt, self.isWon = self.time + CURTAIN_TIME, not hero:IsDown() end
        if self.isWon then
            hero.human:DisableBoxes(Fighter.HURT_BOX)
            self.camera:MoveTo(Vector3(0.5, 1.9, -8.5), CURTAIN_TIME)
        end
    elseif self.time >= self.curtainAt then
        self.curtainAt = math.huge
        self:Tell("onFinished", self.isWon)
    end
    if self.isWon and hero:IsFree() and not self.isStopped then hero:Act("Cheer") end
end

function Fight:ShowEffect(path, position)
    XEffectManager.GenerateAsync(self.root, position, Quaternion.identity, path, 0, nil)
end

function Fight:Announce(text)
    self:Tell("onEvent", text)
end

function Fight:Tell(callback, value)
    if self.options[callback] and not self.isStopped then self.options[callback](value) end
end

return Fight
