-- What the screens share. A screen can be used, and closed, as soon as it is opened; its template arrives a little
-- later, and it then gets `Build` and catches up.
local Page = {}
Page.__index = Page

local SYMBOLS = "SpriteAtlas/Symbols"

-- If set, it is called whenever a screen's button is clicked: the place for a sound.
Page.onAnyClick = nil

-- A kind of screen with the template at `path`. Its `Open(options)` gives a new one on the canvas.
function Page.Define(path)
    local kind = setmetatable({}, Page)
    kind.__index = kind

    function kind.Open(options)
        local self = setmetatable({ options = options or {}, path = path, waiting = {} }, kind)
        XRes.LoadMultiAsync({ path, SYMBOLS }, function(assets)
            self:Arrive(assets[1], assets[2])
        end)
        return self
    end

    return kind
end

function Page:Arrive(template, symbols)
    if self.closed or not template then
        self:Unload()
        return
    end
    self.symbols = symbols
    self.gameObject = Instantiate(template, SceneObject.Find("UI/Canvas").transform)
    self.gameObject.name = self.path:match("[^/]+$")
    self:Build()
    for _, step in ipairs(self.waiting) do
        step()
    end
    self.waiting = nil
end

-- Runs `step` now, or once the screen is built. Does nothing after `Close`.
function Page:WhenBuilt(step)
    if self.closed then
        return
    elseif self.waiting then
        table.insert(self.waiting, step)
    else
        step()
    end
end

function Page:Close()
    if IsAlive(self.gameObject) and not self.closed then
        Destroy(self.gameObject)
        self:Unload()
    end
    self.closed = true
end

function Page:Unload()
    XRes.TryUnloadAsset(self.path)
    XRes.TryUnloadAsset(SYMBOLS)
end

function Page:Symbol(name)
    return self.symbols:GetSprite(name)
end

-- The component of that class at a path below `root`.
function Page.Part(root, path, class)
    return assert(root.transform:Find(path), path):GetComponent(class)
end

function Page:Find(path, class)
    return Page.Part(self.gameObject, path, class)
end

-- Calls the option of that name, if there is one.
function Page:Notify(name, ...)
    if self.options[name] and not self.closed then
        self.options[name](...)
    end
end

-- Makes `action` the one thing that a button does.
function Page.OnClick(button, action)
    button:RemoveAllListeners()
    button:AddListener(function()
        if Page.onAnyClick then
            Page.onAnyClick()
        end
        action()
    end)
end

-- A small bounce, which always ends at the normal size.
function Page.Bounce(transform)
    transform.localScale = Vector3(1.2, 1.2, 1)
    XStaticSkeltow.DOScale(transform, 1, 0.3):SetEase(XEase.OutBack):SetUpdate(XUpdateType.Normal, true)
end

return Page
