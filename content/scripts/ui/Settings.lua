-- Settings.Open{
--     music = percent, effects = percent,
--     onVolumes = function(music, effects) end,  -- while a slider moves
--     onClose = function(music, effects) end,    -- before any of the following
--     onPolicy = function() end, onRestart = function() end,
-- }
local Page = require("ui/Page")

local Settings = Page.Define("UI/Screens/Settings")

function Settings:Build()
    local music, effects = self:Find("Window/Music", Slider), self:Find("Window/Effects", Slider)
    music.value, effects.value = self.options.music / 100, self.options.effects / 100
    local function report(name)
        self:Notify(name, math.floor(music.value * 100 + 0.5), math.floor(effects.value * 100 + 0.5))
    end

    for _, slider in ipairs({ music, effects }) do
        slider:AddListener(function()
            report("onVolumes")
        end)
    end
    for _, name in ipairs({ "Policy", "Restart", "Done" }) do
        Page.OnClick(self:Find("Window/" .. name, Button), function()
            report("onClose")
            self:Notify("on" .. name)
            self:Close()
        end)
    end
end

return Settings
