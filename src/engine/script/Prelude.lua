-- The Lua half of the binding layer. Members are looked up here, not in C, so that the JIT compiles the look-up away.

local findModule, compiled = ...

local error, rawset, select, setmetatable, tostring, type = error, rawset, select, setmetatable, tostring, type
local getmetatable, setupvalue, upvaluejoin = debug.getmetatable, debug.setupvalue, debug.upvaluejoin
local create, resume, status, getinfo = coroutine.create, coroutine.resume, coroutine.status, debug.getinfo
local concat = table.concat

package.loaders = { package.loaders[1], findModule }
io.stdout:setvbuf("line")

local function refuse(name, key, accessors, problem)
    if accessors[key] then
        error(("%s.%s %s"):format(name, key, problem), 3)
    end
    error(("%s has no member '%s'"):format(name, tostring(key)), 3)
end

-- Plain members have a second way in, for compiled code: an FFI call, which a trace makes without leaving for the
-- interpreter, where a call of a C function leaves it. Interpreted, that call costs more than the usual one, so the
-- look-up takes it only where the JIT records it. `recording` is never assigned here, only flipped from outside, so the
-- JIT takes it for a constant of the function that it records, where the interpreter reads its value at the time. A
-- function whose prototype has many closures gets no such constants, which is why every class loads the look-up anew.
--
-- The JIT reports each instruction to a handler before it records it. The handler sets `recording` only for a
-- look-up's read of it, and clears it at the next instruction. The interpreter runs each instruction just after the
-- recorder has seen it, so it reads true there alone, and goes the way that the trace records. A look-up that a trace
-- starts in is one that the interpreter enters at every call: it reads false. Trace events are left alone. On giving up
-- a trace that ends in a builtin whose frame lies on a C caller's, LuaJIT walks past the bottom of the stack to report
-- where it was.
local recording = false
local function isRecording()
    return recording
end
local bytecode = require("jit.util").funcbc
-- The look-up reads `recording` in its first instruction after the header.
local flagRead = 1
local lookUps = setmetatable({}, { __mode = "k" })
local isSet = false
local function setRecording(value)
    isSet = value
    setupvalue(isRecording, 1, value)
end
jit.attach(function(_, func, pc, depth)
    local value = pc == flagRead and depth > 0 and lookUps[func] == true
    if value ~= isSet then
        setRecording(value)
    end
end, "record")

local ffi = require("ffi")
-- Pointers cross as cdata: a trace converts a light userdata slowly.
local calls, raise = ffi.cast("void *", compiled.calls), compiled.raise
local failure = ffi.cast("const int32_t *", compiled.failure)
local callers = {}
for arity = 0, #compiled.call - 1 do
    local shape = "double (*)(const void *, void *, void *" .. (", double"):rep(arity) .. ")"
    callers[arity] = ffi.cast(shape, compiled.call[arity + 1])
end
local readField = ffi.cast("double (*)(const void *, void *, void *)", compiled.read)

local indexCode = string.dump(assert(loadstring([[
local recording, methods, getters, setters, name, refuse, compiledMethods, compiledGetters = ...
return function(self, key)
    if recording then
        local method = compiledMethods[key]
        if method then
            return method
        end
        local get = compiledGetters[key]
        if get then
            return get(self)
        end
    end
    local method = methods[key]
    if method then
        return method
    end
    local get = getters[key]
    if not get then
        refuse(name, key, setters, "cannot be read")
    end
    return get(self)
end]], "=Prelude")))

local function opcode(func, pc)
    return bit.band(bytecode(func, pc), 0xff)
end

local function loadIndex(...)
    local index = loadstring(indexCode, "=Prelude")(false, ...)
    assert(opcode(index, flagRead) == opcode(isRecording, flagRead), "a look-up reads its flag first")
    upvaluejoin(index, 1, isRecording, 1)
    lookUps[index] = true
    return index
end

-- Callers of plain methods by shape: a letter for each parameter, ">" and a letter for the result, where "n" is a
-- number, "b" a boolean and "-" none. The fast way checks what the C side cannot see; whatever it refuses takes the
-- usual way, with its messages.
local methodMakers = {}
local function methodMaker(shape)
    if methodMakers[shape] then
        return methodMakers[shape]
    end
    local parameters, result = shape:match("^(.*)>(.)$")
    local names, checks, passed = {}, {}, {}
    for i = 1, #parameters do
        local name = "a" .. i
        names[i] = ", " .. name
        if parameters:sub(i, i) == "b" then
            checks[i] = (' and type(%s) == "boolean"'):format(name)
            passed[i] = (", %s and 1 or 0"):format(name)
        else
            checks[i] = (' and type(%s) == "number"'):format(name)
            passed[i] = ", " .. name
        end
    end
    local results = ({ n = "result", b = "result ~= 0", ["-"] = "" })[result]
    local source = ([[
local call, method, calls, failure, metatable, slow, raise, getmetatable, type, select = ...
return function(self%s, ...)
    if getmetatable(self) == metatable and select("#", ...) == 0%s then
        local result = call(method, calls, self%s)
        local failed = failure[0]
        if failed == 0 then
            return %s
        elseif failed == 2 then
            return raise()
        end
    end
    return slow(self%s, ...)
end]]):format(table.concat(names), table.concat(checks), table.concat(passed), results, table.concat(names))
    methodMakers[shape] = assert(loadstring(source, "=Prelude"))
    return methodMakers[shape]
end

local getterMakers = {}
for letter, value in pairs({ n = "value", b = "value ~= 0" }) do
    getterMakers[letter] = assert(loadstring(([[
local read, field, calls, failure, slow = ...
return function(self)
    local value = read(field, calls, self)
    if failure[0] == 0 then
        return %s
    end
    return slow(self)
end]]):format(value), "=Prelude"))
end

-- While the JIT is off, nothing is compiled, and an instance's members are looked up in C, which is quicker there.
-- `jit.on()` and `jit.off()` without arguments turn the whole JIT on and off; with them, they touch only the functions
-- that they name.
local bothWays = setmetatable({}, { __mode = "k" })
local jitOn, jitOff, jitStatus = jit.on, jit.off, jit.status
local function lookUpWith(jitIsOn)
    for metatable, ways in pairs(bothWays) do
        metatable.__index = ways[jitIsOn]
    end
end
for name, turn in pairs({ on = jitOn, off = jitOff }) do
    rawset(jit, name, function(...)
        turn(...)
        if select("#", ...) == 0 then
            lookUpWith(name == "on")
        end
    end)
end

-- Each maker takes what the binding layer makes of a class's one table of members: the name, then tables from name to
-- the methods, the getters, the setters, the plain methods and the plain fields, and the constructors.
local function makeInstanceMetatable(name, methods, getters, setters, plainMethods, plainFields, _, lookUpInC)
    local metatable = {}
    local compiledMethods, compiledGetters = {}, {}
    for key, plain in pairs(plainMethods) do
        local member, shape = ffi.cast("const void *", plain[1]), plain[2]
        local call = callers[#shape - 2]
        compiledMethods[key] = methodMaker(shape)(call, member, calls, failure, metatable, methods[key], raise,
            getmetatable, type, select)
    end
    for key, plain in pairs(plainFields) do
        local member = ffi.cast("const void *", plain[1])
        compiledGetters[key] = getterMakers[plain[2]](readField, member, calls, failure, getters[key])
    end

    metatable.__index = loadIndex(methods, getters, setters, name, refuse, compiledMethods, compiledGetters)
    if lookUpInC then
        bothWays[metatable] = { [true] = metatable.__index, [false] = lookUpInC }
        metatable.__index = bothWays[metatable][jitStatus()]
    end
    metatable.__newindex = function(self, key, value)
        local set = setters[key]
        if not set then
            refuse(name, key, getters, "cannot be written")
        end
        return set(self, value)
    end
    metatable.__tostring = function(self)
        return ("%s: %p"):format(name, self)
    end
    return metatable
end

local function makeClassTable(name, functions, getters, setters, plainMethods, plainFields, constructors)
    local metatable = makeInstanceMetatable(name, {}, getters, setters, plainMethods, plainFields)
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

-- An error's report: its message, then the script's frames from the one that failed out. The host's own frames, this
-- file's and the C functions', tell a script's author nothing and are left out. `frame` says which frame of `thread`
-- to start at, or of the caller's thread when it is nil.
local hostChunks = { ["=Prelude"] = true, ["=Math"] = true }
local function report(message, thread, frame)
    local lines = { tostring(message), "stack traceback:" }
    -- No tail calls here, which would take frames off the count.
    local function at(level)
        local info
        if thread then
            info = getinfo(thread, level, "Sln")
        else
            info = getinfo(level + 3, "Sln")
        end
        return info
    end
    for level = frame, 200 do
        local info = at(level)
        if not info then
            break
        end
        if info.what ~= "C" and not hostChunks[info.source] then
            local what = info.what == "main" and "in main chunk"
                or info.name and ("in function '%s'"):format(info.name)
                or ("in function <%s:%d>"):format(info.short_src, info.linedefined)
            -- A routine that has failed has lost the line of its last frame; its message gives it.
            local line = info.currentline > 0 and (":" .. info.currentline) or ""
            lines[#lines + 1] = ("\t%s%s: %s"):format(info.short_src, line, what)
        end
    end
    return concat(lines, "\n")
end

-- What a routine's error becomes on its way out, so that the handler does not report it a second time.
local Reported = {}
Reported.__tostring = function(reported)
    return reported.text
end

local function handleError(message)
    if getmetatable(message) == Reported then
        return message.text
    end
    -- The frame under this one is the one that failed, or `error` called by it.
    local text = report(message, nil, 1)
    return text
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
            error(setmetatable({ text = report(yielded, routine, 0) }, Reported), 0)
        end
        if status(routine) == "dead" then
            return false
        end
        return yielded or nil
    end
end

-- Also clears a flag that a trace has left set, when it was given up on just as it read it.
local function collectStep()
    collectgarbage("step", 0)
    setRecording(false)
end

return {
    Objects = setmetatable({}, { __mode = "v" }),
    Metatables = {},
    Classes = {},
    Traceback = handleError,
    Index = index,
    Refuse = refuse,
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
