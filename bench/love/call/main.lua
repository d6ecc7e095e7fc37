-- love bench/love/call MODE CALLS: for each line on standard input, times a loop of CALLS calls of Body:getX and
-- answers with the nanoseconds a call. MODE is "compiled" or "interpreted".
function love.load(arg)
    local mode, calls = arg[1], tonumber(arg[2])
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

    io.stdout:setvbuf("line")
    while io.read("l") do
        local start = love.timer.getTime()
        loop()
        io.write(("%.17g\n"):format((love.timer.getTime() - start) / calls * 1e9))
    end
    love.event.quit()
end
