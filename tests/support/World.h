#pragma once

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/script/LuaRuntime.h"
#include "support/Sandbox.h"

namespace ringside {

/// A headless engine that knows the game's classes, on an empty package and an empty data folder of its own. The root
/// is not started. Frames are 1/30 s long.
class World {
public:
    World();

    /// Ends the engine and starts another on the same data folder. An empty `package` keeps the present one.
    void Restart(std::string settings = "", std::string package = "");
    void StopEngine();
    Engine& GetEngine() { return *_engine; }

    /// Adds a built-in resource. `name` has its extension.
    void WriteResource(std::string_view name, std::string_view bytes);
    /// Packs a content folder made of these files, restarts on it, and initialises the resource store.
    void PackAndRestart(const std::map<std::string, std::string>& files, std::string settings = "");

    /// A template spelled out in JSON, and a live copy of one. A fault throws.
    Ref<SceneObject> Template(std::string_view json);
    Ref<SceneObject> Spawn(std::string_view json);

    void Step(int frames = 1);
    /// False when `condition` still does not hold after that many frames.
    bool StepUntil(const std::function<bool()>& condition, int frames = 600);

    /// Steps until the task is done, and gives its result.
    template <class T>
    T Await(Task<T> task) {
        if (!StepUntil([&] { return task.IsDone(); })) throw Error("the task does not end");
        return task.operator co_await().await_resume();
    }

    /// The root's runtime if there is one; else one with every class bound, made when first asked for.
    LuaRuntime& Lua();
    /// Runs Lua source and gives its first result. Throws when it fails, as after a failed `assert`.
    Value RunLua(std::string_view source);
    void SetGlobal(std::string_view name, const Ref<Object>& object);

    /// Whether a line that contains `text` has been logged since the last time it was asked for. It is then expected.
    bool Logged(std::string_view text) { return CountLogged(text) > 0; }
    int CountLogged(std::string_view text);
    /// The errors that nobody has asked for, one to a line.
    std::string UnexpectedErrors();

    Sandbox sandbox;

private:
    void CollectLog();

    std::string _package;
    LogCapture _capture;
    std::vector<LogCapture::Line> _log;
    std::optional<Engine> _engine;
    Ref<LuaRuntime> _lua;
};

}  // namespace ringside
