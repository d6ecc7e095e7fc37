-- Hud.Open{
--     onSteer = function(x) end,          -- the joystick: -1, 0 or 1
--     onSwipe = function(direction) end,  -- "up", "down", "left" or "right"
--     onSkill = function(id) end,
--     onBag = function() end, onSettings = function() end, onAd = function() end,
-- }
-- gives a screen with SetStage(number), SetHealth(fraction), SetCoins(count) and Log(text).
local Page = require("ui/Page")
local skills = require("data/Skills")

local Hud = Page.Define("UI/Screens/Hud")

-- A list loops only when it has more items than fit, so the strip goes through the skills several times.
local STRIP_LENGTH = 3 * #skills
local LOG_LENGTH = 200
-- The most that the log shows at once, and what its panel adds around the list and between lines, in pixels.
local LOG_HEIGHT, LOG_MARGIN, LOG_SPACING = 100, 20, 6

local function directionOf(way)
    if math.abs(way.x) > math.abs(way.y) then
        return way.x > 0 and "right" or "left"
    end
    return way.y > 0 and "up" or "down"
end

function Hud:Build()
    for _, name in ipairs({ "Bag", "Settings", "Ad" }) do
        Page.OnClick(self:Find(name, Button), function()
            self:Notify("on" .. name)
        end)
    end
    self:BuildControls()
    self:BuildSkills()
    self.lines = {}
    self.log = self:Find("Log/List", ScrollPool)
end

function Hud:BuildControls()
    local joystick = self:Find("Joystick", XJoystick)
    joystick.dealCallback = function(status)
        -- The joystick reads the fingers itself, even through a screen that lies over it.
        local onTop = EventSystem.RaycastAll(joystick.transform:LocalToScreen(Vector2(0, 0)))[1] == joystick.gameObject
        self:Notify("onSteer", onTop and (status - 1) % 3 - 1 or 0)
    end

    -- Its reach is in pixels, which change with the window.
    local width, height = Screen.width, Screen.height
    XLuaScript.AddLuaScript(joystick.gameObject, {
        LateUpdate = function()
            if width ~= Screen.width or height ~= Screen.height then
                width, height = Screen.width, Screen.height
                joystick:Refresh()
            end
        end,
    })

    -- Far larger than the screen, whatever shape the window takes.
    local area = self.gameObject.transform
    area.gameObject:AddComponent(BoxCollider).size = Vector3(20000, 20000, 0)
    area:GetComponent(XGesture):Register(area, XGestureType.Slip, false, function(event)
        -- A finger that slides off a control is not swiping.
        if #EventSystem.RaycastAll(event.startPosition) == 0 then
            self:Notify("onSwipe", directionOf(event.endPosition - event.startPosition))
        end
    end)
end

function Hud:BuildSkills()
    self:Find("Skills/List", ScrollPool):InitPool(STRIP_LENGTH, function(index, card)
        local skill = skills[(index - 1) % #skills + 1]
        local icon = Page.Part(card, "Icon", UiImage)
        icon.sprite = self:Symbol(skill.name)
        Page.Part(card, "Label", UiText).text = skill.name
        Page.OnClick(card:GetComponent(Button), function()
            Page.Bounce(icon.transform)
            self:Notify("onSkill", skill.id)
        end)
    end)
end

function Hud:SetStage(number)
    self:WhenBuilt(function()
        self:Find("Status/Stage", UiText).text = "Stage " .. number
    end)
end

function Hud:SetHealth(fraction)
    self:WhenBuilt(function()
        self:Find("Status/Health/Bar", UiImage).fillAmount = fraction
        if self.trail then
            self.trail:Kill(false)
        end
        self.trail = XStaticSkeltow.DOFillAmount(self:Find("Status/Health/Trail", UiImage), fraction, 0.4):SetDelay(0.2)
    end)
end

function Hud:SetCoins(count)
    self:WhenBuilt(function()
        self:Find("Status/Coins", UiText).text = tostring(count)
        Page.Bounce(self:Find("Status/Coin", UiRect))
    end)
end

local function fontSizeOf(index)
    return index == 1 and 20 or 16
end

-- The newest line goes on top, and stands out. The same news again counts up on its line: "Imp defeated ×2".
function Hud:Log(text)
    self:WhenBuilt(function()
        if text == self.newest then
            self.repeats = self.repeats + 1
            self.lines[1] = ("%s ×%d"):format(text, self.repeats)
        else
            self.newest, self.repeats = text, 1
            table.insert(self.lines, 1, text)
            self.lines[LOG_LENGTH + 1] = nil
        end
        self.log:InitPool(#self.lines, function(index, row)
            local label = row:GetComponent(UiText)
            label.text = self.lines[index]
            label.fontSize = fontSizeOf(index)
            label.color = index == 1 and Color(0.95, 0.94, 0.91) or Color(0.6, 0.64, 0.78)
        end)
        self:FitLog()
    end)
end

-- The panel ends below a whole line, so that it never cuts a sentence off; older lines are a scroll away.
function Hud:FitLog()
    local measure = self:Find("Log/List/Row", UiText)
    local height = 0
    for index, line in ipairs(self.lines) do
        measure.text, measure.fontSize = line, fontSizeOf(index)
        local taller = height + (index > 1 and LOG_SPACING or 0) + measure.preferredHeight
        if index > 1 and taller > LOG_HEIGHT then break end
        height = taller
    end
    measure.text = ""
    local panel = self:Find("Log", UiRect)
    panel.sizeDelta = Vector2(panel.sizeDelta.x, height + LOG_MARGIN)
end

return Hud
