local edition = require("edition")

local Ring = {}

function Ring:Start()
    print(("%s: the %s is up"):format(edition.title, self.gameObject.name))
end

function Ring:Update()
    self.transform.position = Vector3(Time.time, 0, 0)
end

function main()
    XRes.LoadAsync("Data/Tips", function(tips)
        print(tips.bytes:Trim())
    end)
    XRes.LoadAsync("Demo/Props/Ring", function(template)
        XLuaScript.AddLuaScript(Instantiate(template), Ring)
    end)
    return true
end
