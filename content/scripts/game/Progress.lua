-- The player's numbers. Each is read from the preferences, and saved there as soon as it is set.
local DEFAULTS = { stage = 1, coins = 0, weapon = 1, armor = 4, music = 50, effects = 80 }

return setmetatable({}, {
    __index = function(_, key)
        return XPrefs.GetInt("game." .. key, DEFAULTS[key])
    end,
    __newindex = function(_, key, value)
        XPrefs.SetInt("game." .. key, value)
        XPrefs.Save()
    end,
})
