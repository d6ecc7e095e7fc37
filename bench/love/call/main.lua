-- love bench/love/call MODE ROUNDS CALLS: times ROUNDS loops of CALLS calls of Body:getX and prints the median
-- nanoseconds a call. MODE is "compiled" or "interpreted".
function love.load(arg)
    local mode, rounds, calls = arg[1], tonumber(arg[2]), tonumber(arg[3])
    if mode == "interpreted" then
        jit.off()
    end
    local world = love.physics.newWorld(0, 0)
    local body = love.physics.newBody(world, 1, 2)
    local function loop()
        local x
        for _ = 1, calls do
            x = body:getX()
        end
        return x
    end

    local times = {}
    for round = 1, rounds do
        local start = love.timer.getTime()
        loop()
        times[round] = (love.timer.getTime() - start) / calls
    end
    table.sort(times)
    print(times[math.floor(rounds / 2) + 1] * 1e9)
    love.event.quit()
end
