-- Vector2, Vector3, Quaternion and Color: plain tables whose arithmetic the JIT compiles. Each is its own metatable.

local setmetatable, type = setmetatable, type
local sqrt, sin, cos, rad, min, max = math.sqrt, math.sin, math.cos, math.rad, math.min, math.max

-- `constants` and `properties` hold functions, so that every read gives a fresh value that the reader may change.
local function define(name, new, constants, properties)
    local class = {}
    function class.__index(self, key)
        local property = properties[key]
        if property then
            return property(self)
        end
        return class[key]
    end
    _G[name] = setmetatable(class, {
        __call = function(_, ...)
            return new(...)
        end,
        __index = function(_, key)
            local constant = constants[key]
            if not constant then
                error(("%s has no member '%s'"):format(name, tostring(key)), 2)
            end
            return constant()
        end,
    })
    return class
end

local function lerp(a, b, t)
    return a + (b - a) * max(0, min(1, t))
end

local function defineVector(name, new, dot, constants)
    local function magnitude(v)
        return sqrt(dot(v, v))
    end
    local class = define(name, new, constants, {
        magnitude = magnitude,
        sqrMagnitude = function(v)
            return dot(v, v)
        end,
        normalized = function(v)
            local length = magnitude(v)
            return length > 1e-5 and v / length or new()
        end,
    })
    class.Dot = dot
    class.Lerp = lerp
    function class.Distance(a, b)
        return magnitude(a - b)
    end
    function class.__unm(v)
        return v * -1
    end
    return class
end

local Vector2, Vector3, Quaternion, Color

local function vector2(x, y)
    return setmetatable({ x = x or 0, y = y or 0 }, Vector2)
end

local function vector3(x, y, z)
    return setmetatable({ x = x or 0, y = y or 0, z = z or 0 }, Vector3)
end

local function quaternion(x, y, z, w)
    return setmetatable({ x = x or 0, y = y or 0, z = z or 0, w = w or 1 }, Quaternion)
end

local function color(r, g, b, a)
    return setmetatable({ r = r or 0, g = g or 0, b = b or 0, a = a or 1 }, Color)
end

local function constant(new, a, b, c, d)
    return function()
        return new(a, b, c, d)
    end
end

Vector2 = defineVector("Vector2", vector2, function(a, b) return a.x * b.x + a.y * b.y end, {
    zero = constant(vector2, 0, 0),
    one = constant(vector2, 1, 1),
})
function Vector2.__add(a, b) return vector2(a.x + b.x, a.y + b.y) end
function Vector2.__sub(a, b) return vector2(a.x - b.x, a.y - b.y) end
function Vector2.__div(v, n) return vector2(v.x / n, v.y / n) end
function Vector2.__eq(a, b) return a.x == b.x and a.y == b.y end
function Vector2.__tostring(v) return ("(%g, %g)"):format(v.x, v.y) end
function Vector2.__mul(v, n)
    if type(v) == "number" then
        v, n = n, v
    end
    return vector2(v.x * n, v.y * n)
end

Vector3 = defineVector("Vector3", vector3, function(a, b) return a.x * b.x + a.y * b.y + a.z * b.z end, {
    zero = constant(vector3, 0, 0, 0),
    one = constant(vector3, 1, 1, 1),
    right = constant(vector3, 1, 0, 0),
    up = constant(vector3, 0, 1, 0),
    forward = constant(vector3, 0, 0, 1),
})
function Vector3.__add(a, b) return vector3(a.x + b.x, a.y + b.y, a.z + b.z) end
function Vector3.__sub(a, b) return vector3(a.x - b.x, a.y - b.y, a.z - b.z) end
function Vector3.__div(v, n) return vector3(v.x / n, v.y / n, v.z / n) end
function Vector3.__eq(a, b) return a.x == b.x and a.y == b.y and a.z == b.z end
function Vector3.__tostring(v) return ("(%g, %g, %g)"):format(v.x, v.y, v.z) end
function Vector3.__mul(v, n)
    if type(v) == "number" then
        v, n = n, v
    end
    return vector3(v.x * n, v.y * n, v.z * n)
end
function Vector3.Cross(a, b)
    return vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x)
end

Quaternion = define("Quaternion", quaternion, { identity = constant(quaternion, 0, 0, 0, 1) }, {})
function Quaternion.__eq(a, b) return a.x == b.x and a.y == b.y and a.z == b.z and a.w == b.w end
function Quaternion.__tostring(q) return ("(%g, %g, %g, %g)"):format(q.x, q.y, q.z, q.w) end
function Quaternion.Inverse(q) return quaternion(-q.x, -q.y, -q.z, q.w) end
function Quaternion.AngleAxis(degrees, axis)
    local half = rad(degrees) / 2
    local v = axis.normalized * sin(half)
    return quaternion(v.x, v.y, v.z, cos(half))
end
-- About z, then x, then y.
function Quaternion.Euler(x, y, z)
    local about = Quaternion.AngleAxis
    return about(y, Vector3.up) * about(x, Vector3.right) * about(z, Vector3.forward)
end
-- By a rotation, or by a vector to turn it.
function Quaternion.__mul(a, b)
    if not rawget(b, "w") then
        local twice = Vector3.Cross(a, b) * 2
        return twice * a.w + Vector3.Cross(a, twice) + b
    end
    return quaternion(
        a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
        a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
        a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
        a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z
    )
end

Color = define("Color", color, {
    white = constant(color, 1, 1, 1, 1),
    black = constant(color, 0, 0, 0, 1),
    clear = constant(color, 0, 0, 0, 0),
}, {})
Color.Lerp = lerp
function Color.__add(p, q) return color(p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a) end
function Color.__sub(p, q) return color(p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a) end
function Color.__eq(p, q) return p.r == q.r and p.g == q.g and p.b == q.b and p.a == q.a end
function Color.__tostring(c) return ("RGBA(%g, %g, %g, %g)"):format(c.r, c.g, c.b, c.a) end
function Color.__mul(p, q)
    if type(p) == "number" then
        p, q = q, p
    end
    if type(q) == "number" then
        return color(p.r * q, p.g * q, p.b * q, p.a * q)
    end
    return color(p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a)
end
