-- Only what a bound method call needs: no window, no sound.
function love.conf(t)
    t.window = false
    t.modules.audio = false
    t.modules.graphics = false
    t.modules.sound = false
    t.modules.window = false
end
