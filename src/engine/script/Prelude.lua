-- The Lua half of the binding layer. Members are looked up here, not in C, so that the JIT compiles the look-up away.

local findModule = ...

local error, rawset, setmetatable, tostring, type = error, rawset, setmetatable, tostring, type
local create, resume, status, traceback = coroutine.create, coroutine.resume, coroutine.status, debug.traceback

package.loaders = { package.loaders[1], findModule }
io.stdout:setvbuf("line")

local function refuse(name, key, accessors, problem)
    if accessors[key] then
        error(("%s.%s %s"):format(name, key, problem), 3)
    end
    error(("%s has no member '%s'"):format(name, tostring(key)), 3)
end

local function makeInstanceMetatable(name, methods, getters, setters)
    return {
        __index = function(self, key)
            local method = methods[key]
            if method then
                return method
            end
            local get = getters[key]
            if not get then
                refuse(name, key, setters, "cannot be read")
            end
            return get(self)
        end,
        __newindex = function(self, key, value)
            local set = setters[key]
            if not set then
                refuse(name, key, getters, "cannot be written")
            end
            return set(self, value)
        end,
        __tostring = function(self)
            return ("%s: %p"):format(name, self)
        end,
    }
end

local function makeClassTable(name, functions, getters, setters, constructors)
    local metatable = makeInstanceMetatable(name, {}, getters, setters)
    metatable.__tostring = function()
        return name
    end
    metatable.__call = constructors.new or function()
        error(name .. " has no constructor", 2)
    end
    return setmetatable(functions, metatable)
end

local function makeEnumTable(name, values)
    return setmetatable(values, {
        __index = function(_, key)
            refuse(name, key, {})
        end,
    })
end

local function publish(name, bound, place)
    local shared = ({ Globals = _G, Strings = string })[place]
    for key, member in pairs(shared and bound or {}) do
        shared[key] = member
    end
    if place == "Globals" then
        return
    end

    local outer = _G
    for scope in name:gmatch("([^.]+)%.") do
        outer = outer[scope]
    end
    rawset(outer, name:match("[^.]+$"), bound)
end

local function handleError(message)
    return traceback(tostring(message), 2)
end

local function index(table, key)
    return table[key]
end

local function runMain(module)
    require(module)
    local main = rawget(_G, "main")
    return main and main()
end

-- Each call of the result resumes the routine, and gives what it yields or false once it has ended.
local function makeStepper(body)
    local routine = type(body) == "thread" and body or create(body)
    return function()
        local succeeded, yielded = resume(routine)
        if not succeeded then
            error(traceback(routine, tostring(yielded)), 0)
        end
        if status(routine) == "dead" then
            return false
        end
        return yielded or nil
    end
end

local function collectStep()
    collectgarbage("step", 0)
end

return {
    Objects = setmetatable({}, { __mode = "v" }),
    Metatables = {},
    Classes = {},
    Traceback = handleError,
    Index = index,
    MakeInstanceMetatable = makeInstanceMetatable,
    MakeClassTable = makeClassTable,
    MakeEnumTable = makeEnumTable,
    Publish = publish,
    Main = runMain,
    Stepper = makeStepper,
    CollectStep = collectStep,
    Vector2 = Vector2,
    Vector3 = Vector3,
    Quaternion = Quaternion,
    Color = Color,
}
