-- The other host's hello world, drawn every frame until the bench ends it.
function love.draw()
    love.graphics.print("Hello World", 400, 300)
end
