-- The client's kind of window.
function love.conf(t)
    t.window.title = "hello"
    t.window.width = 1280
    t.window.height = 720
    t.modules.audio = false
    t.modules.sound = false
end
