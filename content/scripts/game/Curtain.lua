-- Hides the moment between two fights, in which there is no arena. Require it before any screen opens: it lies under
-- whatever comes onto the canvas later.
local Curtain = {}

local SECONDS = 0.3

local sheet = SceneObject("Curtain", UiRect)
sheet.transform:SetParent(SceneObject.Find("UI/Canvas").transform, false)
sheet.transform.anchorMin, sheet.transform.anchorMax = Vector2.zero, Vector2.one
sheet.transform.sizeDelta = Vector2.zero

local image = sheet:AddComponent(UiImage)
image.color = Color(0.08, 0.1, 0.18, 0)
image.raycastTarget = false

-- Returns once it is down. Call it from a routine.
function Curtain.Fall()
    XStaticSkeltow.DOFade(image, 1, SECONDS)
    coroutine.yield(SECONDS)
end

-- For a fight's `onStep`.
function Curtain.RiseAtFirstStep(step)
    if step == 1 then
        XStaticSkeltow.DOFade(image, 0, SECONDS)
    end
end

return Curtain
