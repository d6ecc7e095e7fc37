local Entrance = require("game/Entrance")
local Ladder = require("game/Ladder")
local Sound = require("game/Sound")

function OnApplicationPause(paused)
    if paused then
        XPrefs.Save()
    end
end

function main()
    XApp.GetSingleton():InitCommonAtlas()
    -- After a restart the pools still list what went with the old root.
    XEffectManager.Instance:ClearCache()
    Sound.Start()

    StartRoutine(function()
        Entrance.Pass()
        Ladder.Climb()
    end)
    return true
end
