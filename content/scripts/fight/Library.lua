-- What fights are made of. Each thing is loaded when it is first asked for and then kept, since the next stage needs it
-- again. The functions wait, so they must be called from a routine.
local Library = {}

local SKELETON = "Figures/Shared/Skeleton"
local templates, avatars = {}, {}

function Library.Template(path)
    if not IsAlive(templates[path]) then
        coroutine.yield(XRes.LoadAsync(path, function(template) templates[path] = template end))
    end
    return assert(templates[path], path)
end

-- An avatar is one object that all its users share, so it stays switched off here and fighters are copies of it.
function Library.Avatar(parts)
    local key = table.concat(parts, "+")
    if not IsAlive(avatars[key]) then
        coroutine.yield(XAvatarSystem.LoadAsync(SKELETON, parts, function(avatar)
            avatar:SetActive(false)
            avatars[key] = avatar
        end))
    end
    return assert(avatars[key], key)
end

-- With these loaded, effects and bullets appear within the call that asks for them.
function Library.Preload(effects, bullets)
    local waiting = 2
    local function Done() waiting = waiting - 1 end
    XEffectManager.Instance:PreloadEffectPrefabs(effects, Done)
    XEffectManager.Instance:PreloadBulletPrefabs(bullets, Done)
    coroutine.yield(function() return waiting == 0 end)
end

return Library
