-- Opens the window, draws one picture in Lua, shows it and ends.
function love.run()
    return function()
        love.graphics.clear(0.1, 0.1, 0.15)
        love.graphics.setColor(0.9, 0.6, 0.2)
        love.graphics.rectangle("fill", 440, 260, 400, 200)
        love.graphics.print("first picture", 600, 350)
        love.graphics.present()
        return 0
    end
end
