-- The game itself: the hero fights one stage after another, and drops back one when he falls.
local Bag = require("ui/Bag")
local Curtain = require("game/Curtain")
local Fight = require("fight/Fight")
local Hud = require("ui/Hud")
local Progress = require("game/Progress")
local Settings = require("ui/Settings")
local Sound = require("game/Sound")
local edition = require("edition")

local Ladder = {}

local COINS_PER_STAGE, COINS_PER_AD = 10, 50

local platform = SDK.GetSDKProxy()
local hud, fight
local tips = {}

local function equipment()
    return { weapon = Progress.weapon, armor = Progress.armor }
end

local function earn(coins, reason)
    Progress.coins = Progress.coins + coins
    hud:SetCoins(Progress.coins)
    hud:Log(("%s: %d coins"):format(reason, coins))
end

local function openBag()
    Bag.Open({
        equipment = equipment(),
        onEquip = function(worn, item)
            Progress[item.slot] = item.id
            fight:SetEquipment(worn)
        end,
    })
end

local function openSettings()
    Settings.Open({
        music = Progress.music,
        effects = Progress.effects,
        onVolumes = Sound.SetVolumes,
        onClose = function(music, effects)
            Progress.music, Progress.effects = music, effects
        end,
        onPolicy = XAgreement.CreateAgreenment,
        onRestart = function()
            fight:Stop()
            XApp.GetSingleton():Restart()
            XRes.LoadSceneAsync("Scenes/App")
        end,
    })
end

local function watchAd()
    platform:PlayAd("", function(code, data)
        if code == 0 then
            earn(COINS_PER_AD, "Thanks for watching")
        else
            hud:Log(Json.Decode(data).msg == "close" and "No reward: the ad was closed early" or "No ad is ready yet")
        end
        platform:LoadAd("")
    end)
end

local function fightStage(stage)
    hud:SetStage(stage)
    hud:Log(tips[stage] or "Round " .. stage .. ". Fight!")
    local isWon
    fight = Fight.Start({
        stage = stage,
        equipment = equipment(),
        onEvent = function(text) hud:Log(text) end,
        onHealth = function(fraction) hud:SetHealth(fraction) end,
        onFinished = function(won) isWon = won end,
        onStep = Curtain.RiseAtFirstStep,
    })
    coroutine.yield(function()
        return isWon ~= nil
    end)
    Curtain.Fall()
    fight:Stop()
    platform:TrackEvent(Json.Encode({ key = "stage", map = { number = stage, won = isWon } }))
    return isWon
end

-- Never returns. Call it from a routine.
function Ladder.Climb()
    coroutine.yield(XRes.LoadAsync("Data/Tips", function(file)
        tips = file.bytes:Trim():Split("\n")
    end))
    platform:LoadAd("")

    hud = Hud.Open({
        onSteer = function(x) fight:Steer(x) end,
        onSwipe = function(direction) return direction == "up" and fight:Jump() end,
        onSkill = function(id) fight:UseSkill(id) end,
        onBag = openBag,
        onSettings = openSettings,
        onAd = watchAd,
    })
    hud:SetCoins(Progress.coins)
    hud:Log(edition.greeting)

    while true do
        local stage = Progress.stage
        if fightStage(stage) then
            XAudioManager.Play("Win")
            earn(COINS_PER_STAGE * stage, "Stage " .. stage .. " won")
            Progress.stage = stage + 1
        else
            hud:Log("Down for the count")
            Progress.stage = math.max(1, stage - 1)
        end
    end
end

return Ladder
