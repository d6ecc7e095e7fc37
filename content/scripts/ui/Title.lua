-- Title.Open{ onStart = function() end }
-- gives a screen with ShowStart(shown). It leaves the middle free for whatever the cameras show.
local Page = require("ui/Page")

local Title = Page.Define("UI/Screens/Title")

function Title:Build()
    Page.OnClick(self:Find("Start", Button), function()
        self:Notify("onStart")
    end)

    XRes.LoadAsync("UI/Edition", function(ribbon)
        self:WhenBuilt(function()
            Instantiate(ribbon, self.gameObject.transform)
        end)
    end)

    local emblem = self:Find("Emblem", UiRect)
    XStaticSkeltow.DOAnchorPosY(emblem, 10, 1.6, false):SetRelative(true):SetEase(XEase.InOutSine)
        :SetLoops(-1, XLoopType.Yoyo)
    XStaticSkeltow.DOScale(self:Find("Name", UiRect), 0.7, 0.5):From(false):SetEase(XEase.OutBack)
    XStaticSkeltow.DOText(self:Find("Motto", UiText), "", 1, false, XScrambleMode.None, nil):From(false)
        :SetEase(XEase.Linear):SetDelay(0.3)
end

function Title:ShowStart(shown)
    self:WhenBuilt(function()
        self:Find("Start", Button).gameObject:SetActive(shown)
    end)
end

return Title
