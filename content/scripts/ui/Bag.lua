-- Bag.Open{
--     equipment = { weapon = id, armor = id },
--     onEquip = function(equipment, item) end,  -- `equipment` is a new table each time
--     onClose = function() end,                 -- the player has closed it
-- }
local Page = require("ui/Page")
local items = require("data/Items")

local Bag = Page.Define("UI/Screens/Bag")

local SLOT_COUNT = 40
local PLACES = { weapon = "Content/Window/Weapon/", armor = "Content/Window/Armor/" }
local GOLD, EDGE = "#ffc247", "#3a4670"

local function colorOf(hex)
    local function channel(at)
        return tonumber(hex:sub(at, at + 1), 16) / 255
    end
    return Color(channel(2), channel(4), channel(6))
end

function Bag:Build()
    local given = self.options.equipment or {}
    self.worn = { weapon = given.weapon, armor = given.armor }
    self:ShowWorn()

    self.grid = self:Find("Content/Window/Grid", ScrollPool)
    self.grid:InitPool(SLOT_COUNT, function(index, card)
        self:FillSlot(card, items[index])
    end)
    Page.OnClick(self:Find("Content/Window/Close", Button), function()
        self:Notify("onClose")
        self:Close()
    end)

    local window = self:Find("Content/Window", UiRect)
    XStaticSkeltow.DOScale(window, 0.9, 0.25):From(false):SetEase(XEase.OutBack):SetUpdate(XUpdateType.Normal, true)
end

function Bag:ShowItem(root, path, item)
    local icon = Page.Part(root, path .. "Icon", UiImage)
    icon.sprite = self:Symbol(item.part)
    icon.color = colorOf(item.color)
    Page.Part(root, path .. "Label", UiText).text = item.name
end

function Bag:ShowWorn()
    for _, item in ipairs(items) do
        if self.worn[item.slot] == item.id then
            local stat = item.attack and "Attack " .. item.attack or "Health " .. item.health
            self:ShowItem(self.gameObject, PLACES[item.slot], item)
            self:Find(PLACES[item.slot] .. "Stat", UiText).text = stat
        end
    end
end

-- `item` is nil for an empty slot.
function Bag:FillSlot(card, item)
    local button = card:GetComponent(Button)
    button.enabled = item ~= nil
    card.transform:Find("Item").gameObject:SetActive(item ~= nil)
    if not item then
        return
    end

    local isWorn = self.worn[item.slot] == item.id
    self:ShowItem(card, "Item/", item)
    card.transform:Find("Item/Worn").gameObject:SetActive(isWorn)
    Page.Part(card, "Item/Edge", UiImage).color = colorOf(isWorn and GOLD or EDGE)
    Page.OnClick(button, function()
        self:Equip(item)
    end)
end

function Bag:Equip(item)
    if self.worn[item.slot] == item.id then
        return
    end
    self.worn[item.slot] = item.id
    self:ShowWorn()
    self.grid:Repaint()
    Page.Bounce(self:Find(PLACES[item.slot] .. "Icon", UiRect))
    self:Notify("onEquip", { weapon = self.worn.weapon, armor = self.worn.armor }, item)
end

return Bag
