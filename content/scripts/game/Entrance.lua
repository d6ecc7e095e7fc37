-- The way in: the title over a demo fight, then consent, sign-in and age control.
local Curtain = require("game/Curtain")
local Fight = require("fight/Fight")
local Title = require("ui/Title")

local Entrance = {}

local DEMO_EQUIPMENT = { weapon = 2, armor = 5 }

-- Calls `start` with a callback, waits for that, and gives what it was called with.
local function await(start)
    local results
    start(function(...)
        results = { ... }
    end)
    coroutine.yield(function()
        return results
    end)
    return unpack(results)
end

local function tell(title, text)
    local dialog = XPreBreakingWindow.ShowBreakingWindow()
    await(function(done)
        dialog:ShowBreackingInfo(title, text, "OK", done)
    end)
    dialog:CloseMe()
end

-- The first stage, over and over. Gives the function that ends it.
local function playDemo()
    local fight
    local loop = StartRoutine(function()
        while true do
            await(function(done)
                fight = Fight.Start({ equipment = DEMO_EQUIPMENT, onStep = Curtain.RiseAtFirstStep, onFinished = done })
            end)
            Curtain.Fall()
            fight:Stop()
        end
    end)
    return function()
        loop:Stop()
        Curtain.Fall()
        fight:Stop()
    end
end

-- Until its box is ticked, the boot screen lends the title its start button, with the consent line under it.
local function askForConsent(boot, title)
    for _, name in ipairs({ "Background", "Emblem", "Name", "Bottom" }) do
        boot.transform:Find(name).gameObject:SetActive(false)
    end
    -- Down to where the progress bar was, and out of the fighters' way.
    for _, control in ipairs({ boot.startButton, boot.PrivacyConsent }) do
        control.transform.anchoredPosition = control.transform.anchoredPosition - Vector2(0, 124)
    end
    boot.transform:SetAsLastSibling()
    boot.startButton.interactable = true
    title:ShowStart(false)
    repeat
        await(function(done)
            boot.startButton:RemoveAllListeners()
            boot.startButton:AddListener(done)
        end)
    until not XBootstrap.IsAgreementTrip()

    XApp.GetSingleton():InitPrivacyPolicy()
    coroutine.yield(function()
        return XPrivacyPolicy.IsAgree
    end)
    title:ShowStart(true)
end

local function signIn()
    local platform = SDK.GetSDKProxy()
    if await(function(done) platform:login("", done) end) ~= 0 then
        return false
    end
    local code, message = await(function(done) platform:StartUp("", done) end)
    if code ~= 0 then
        tell("Not just now", message)
    end
    return code == 0
end

-- Returns once the player is in. Call it from a routine.
function Entrance.Pass()
    local isAsked = false
    local stopDemo = playDemo()
    local title = Title.Open({
        onStart = function()
            isAsked = true
        end,
    })
    coroutine.yield(function()
        return title.gameObject and SceneObject.Find("Fight/Arena")
    end)

    local boot = XBootstrap.GetSingleton()
    if not (boot.PrivacyConsent.isOn and XPrivacyPolicy.IsAgree) then
        askForConsent(boot, title)
        isAsked = true
    end
    boot:Clearup()

    local isIn = false
    while not isIn do
        coroutine.yield(function()
            return isAsked
        end)
        isIn = signIn()
        isAsked = false
    end
    title:Close()
    stopDemo()
end

return Entrance
