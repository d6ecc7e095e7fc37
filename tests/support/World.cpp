/*
 * Runs the engine without a window for a test, on folders in a sandbox, and steps it frame by
 * frame. `Restart` is the centre: the constructor and `PackAndRestart` both go through it, and it
 * stops the old engine before it starts the next. Scripts run in the app's Lua runtime when there
 * is one, otherwise in one opened on demand. Log lines collect in `_log`, from which `CountLogged`
 * and `UnexpectedErrors` remove what they report.
 */
#include "support/World.h"

#include "app/Client.h"
#include "app/XApp.h"
#include "app/lua/BindCustom.h"
#include "content/Packer.h"
#include "engine/EngineClasses.h"
#include "engine/assets/Assets.h"
#include "engine/core/Files.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/TemplateReader.h"
#include "resources/XRes.h"

namespace ringside {

World::World() : _package(sandbox.Path("package")) {
    Restart();
}

void World::Restart(std::string settings, std::string package) {
    StopEngine();
    // An empty name keeps the package of the last start.
    if (!package.empty()) _package = std::move(package);
    _engine.emplace(
        LaunchOptions{
            .packageFolder = _package,
            .dataFolder = sandbox.Path("data"),
            .settingsText = std::move(settings),
            .headless = true,
        },
        GetGameClasses());
    InstallGameServices();
}

void World::StopEngine() {
    _engine.reset();
    // Cleared so that `Lua` opens a new runtime for the next engine.
    _lua = nullptr;
}

void World::WriteResource(std::string_view name, std::string_view bytes) {
    sandbox.Write(Files::Join("package/resources", name), bytes);
    Service<Assets>().SetBuiltIn(nullptr);
}

void World::PackAndRestart(const std::map<std::string, std::string>& files, std::string settings) {
    StopEngine();
    // Otherwise files from an earlier call would be packed again.
    Files::RemoveTree(sandbox.Path("content"));
    for (const auto& [name, bytes] : files) sandbox.Write(Files::Join("content", name), bytes);
    Pack({sandbox.Path("content"), sandbox.Path("package"), sandbox.Path("patch")});
    Restart(std::move(settings), sandbox.Path("package"));
    Await(XRes::Initialize());
}

Ref<SceneObject> World::Template(std::string_view json) {
    const AssetFile file{.name = "Template.json"};
    return ReadTemplate(JsonDocument(json, file.name).Root(), file.Stem(), file.GetResolver());
}

Ref<SceneObject> World::Spawn(std::string_view json) {
    return Instantiate(Template(json));
}

void World::Step(int frames) {
    while (frames-- > 0) _engine->Tick();
}

bool World::StepUntil(const std::function<bool()>& condition, int frames) {
    // The condition is tested before each step and once more after the last: with 3 frames, up to
    // 3 steps and 4 tests.
    for (; !condition(); Step()) {
        if (frames-- == 0) return false;
    }
    return true;
}

LuaRuntime& World::Lua() {
    // Asked at each call, so the app's runtime takes over as soon as it exists.
    if (XApp::GetRuntime()) return *XApp::GetRuntime();
    if (!_lua) {
        _lua = LuaRuntime::Open();
        for (const Binding& binding : GetEngineBindList()) _lua->Bind(binding);
        // Both lists are bound, so scripts see the game's own classes as well as the engine's.
        for (const Binding& binding : BindCustom::GetBindList()) _lua->Bind(binding);
    }
    return *_lua;
}

Value World::RunLua(std::string_view source) {
    std::optional<Value> result = Lua().Run(source, "test");
    // A failed script gives no value; the errors logged so far become the message and are thereby
    // used up.
    if (!result) throw Error("{}", UnexpectedErrors());
    return std::move(*result);
}

void World::SetGlobal(std::string_view name, const Ref<Object>& object) {
    Lua().GetGlobals()->Set(name, object);
}

int World::CountLogged(std::string_view text) {
    CollectLog();
    const auto matches = [&](const LogCapture::Line& line) { return line.message.find(text) != std::string::npos; };
    // Counted lines are removed, so a second call counts only newer ones, and an error that a test
    // has counted no longer shows up in `UnexpectedErrors`.
    return static_cast<int>(std::erase_if(_log, matches));
}

std::string World::UnexpectedErrors() {
    // The store's age control writes this as an error at every start.
    constexpr std::string_view everyStart = "AntiAddiction. Init gameIdentifier=";
    CollectLog();
    std::string errors;
    for (const auto& [level, message] : _log) {
        if (level == LogLevel::Error && message != everyStart) errors += message + '\n';
    }
    // The exempted line goes too, while lines of other levels stay for `CountLogged`.
    std::erase_if(_log, [](const LogCapture::Line& line) { return line.level == LogLevel::Error; });
    return errors;
}

void World::CollectLog() {
    for (LogCapture::Line& line : _capture.Take()) _log.push_back(std::move(line));
}

}  // namespace ringside
