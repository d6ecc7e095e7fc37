-- The music and the sounds of the screens. The fighters play their own.
local Page = require("ui/Page")
local Progress = require("game/Progress")

local Sound = {}

local Level = XAudioComponent.VolumeLevel
local NAMES = { "Music", "Click", "Win" }
local MUSIC_ID = 1
local LOUDEST_MUSIC = 0.4

function Sound.Start()
    XAudioManager.Instance:Initialize()
    for id, name in ipairs(NAMES) do
        XAudioManager.RegisterConfig(id, name, "Sounds/" .. name, true)
    end
    Sound.SetVolumes(Progress.music, Progress.effects)
    Page.onAnyClick = function()
        XAudioManager.Play("Click")
    end
    XAudioManager.Play("Music")
end

-- Both in percent.
function Sound.SetVolumes(music, effects)
    XAudioComponent.SetVolumeLevelValue(Level.Battle, effects / 100)
    XAudioComponent.SetVolumeLevelValue(Level.UI, effects / 100)
    XAudioComponent.SetVolumeLevelValue(Level.Music, music / 100 * LOUDEST_MUSIC)

    -- A level reaches a sound only when that starts, and the music never does again.
    local playing = XAudioManager.GetAudio(MUSIC_ID)
    if playing then
        playing.volume = XAudioComponent.GetVolumeLevelValue(Level.Music)
    end
end

return Sound
