/*
 * Opens, fills, drives and closes one Lua state. Open makes a scene object with a LuaTicker, then
 * the state, and Furnish loads the libraries and the prelude and fills the fixed places of the
 * registry that later calls push from. Binding, starting and running scripts each go through a
 * LuaCall. The ticker runs a step of garbage collection in LateUpdate; it and the runtime destroy
 * each other, and TearDown ends in CloseIfIdle, which closes the state only when no call is under
 * way.
 */
#include "engine/script/LuaRuntime.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/scene/SceneObject.h"
#include "engine/script/LuaStack.h"

namespace ringside {
namespace {

constexpr std::string_view mathSource =
#include "engine/script/Math.lua.inc"
    ;
constexpr std::string_view preludeSource =
#include "engine/script/Prelude.lua.inc"
    ;

/// Spreads garbage collection over the frames, and ends the runtime with its object.
class LuaTicker : public Component {
public:
    static void Describe(Class<LuaTicker>& c) { c.Base<Component>().Holds(&LuaTicker::runtime); }

    Ref<LuaRuntime> runtime;

private:
    void LateUpdate() override {
        // Held for the whole step, since collecting can run finalisers that drop other references
        // to the runtime.
        const Ref<LuaRuntime> kept = runtime;
        if (!kept) return;
        const LuaCall call(*kept);
        PushFixed(call.L, Fixed::CollectStep);
        call.Run(0, 0);
    }

    // Not at once: whatever is destroyed along with the ticker still gets to tell its script.
    void OnDestroy() override { Destroy(runtime); }
};

/// What the check of the compiled route calls: a plain method, which reaches no script.
class RouteProbe : public Object {
public:
    static void Describe(Class<RouteProbe>& c) { c.PlainMethod<&RouteProbe::Add>("Add"); }

    int Add(int amount) { return total += amount; }

    int total = 0;
};

/// Enough turns for the JIT to compile the loop, and then to run its trace.
constexpr int routeProbeCalls = 300;

void RunOwnChunk(lua_State* L, std::string_view source, const char* name, int argumentCount, int resultCount) {
    const bool loaded = luaL_loadbuffer(L, source.data(), source.size(), name) == 0;
    // The caller has pushed the arguments already, so the chunk is moved below them: with two, `a
    // b chunk` becomes `chunk a b`.
    lua_insert(L, -1 - argumentCount);
    // Unlike an error in a script, one in the engine's own chunks is thrown and stops Open.
    if (!loaded || lua_pcall(L, argumentCount, resultCount, 0) != 0) throw Error("{}", lua_tostring(L, -1));
}

/// Fills the registry's fixed places, before anything else can take them.
void Furnish(lua_State* L, LuaRuntime& runtime, lua_CFunction findModule) {
    luaL_openlibs(L);
    OpenJson(L);
    RunOwnChunk(L, mathSource, "=Math", 0, 0);

    PushAddress(L, &runtime);
    SetFixed(L, Fixed::Runtime);
    lua_pushcfunction(L, findModule);
    PushCompiledEntries(L, runtime.GetCompiledCalls());
    RunOwnChunk(L, preludeSource, "=Prelude", 2, 1);
    // The prelude returns a table keyed by the names of Fixed, so a new entry there needs a field
    // of that name in the prelude. Runtime was filled above, and End only marks where the slots of
    // luaL_ref may begin.
    for (const auto& [name, place] : EnumOf<Fixed>().GetEntries()) {
        if (place == static_cast<int>(Fixed::Runtime) || place == static_cast<int>(Fixed::End)) continue;
        PushString(L, name);
        lua_rawget(L, -2);
        if (lua_isnil(L, -1)) throw Error("the prelude gives no {}", name);
        SetFixed(L, static_cast<Fixed>(place));
    }
    lua_pop(L, 1);
    // Nothing here pops it: the function stays on the main state's stack, below what later calls
    // push.
    PushFixed(L, Fixed::Traceback);
}

}  // namespace

void LuaRuntime::Describe(Class<LuaRuntime>& c) {
    c.Holds(&LuaRuntime::_loader, &LuaRuntime::_ticker);
}

Ref<LuaRuntime> LuaRuntime::Open() {
    Ref<LuaRuntime> runtime = New<LuaRuntime>();
    runtime->_ticker = SceneObject::Create(std::string(tickerName));
    runtime->_ticker->KeepAcrossScenes();
    runtime->_ticker->AddComponent<LuaTicker>()->runtime = runtime;

    runtime->_state = luaL_newstate();
    if (!runtime->_state) throw Error("there is no memory for a Lua state");
    Furnish(runtime->_state, *runtime, FindModule);
    return runtime;
}

Task<> LuaRuntime::BindAll(std::vector<Binding> bindings, Delegate<void(int)> progress, Action complete) {
    // All in the next frame: spread over several, the binding only put frames between the boot screen and the game.
    progress(0);
    co_await NextFrame();
    for (const Binding& binding : bindings) Bind(binding);
    CheckCompiledRoute();
    progress(100);
    complete();
}

bool LuaRuntime::CheckCompiledRoute() {
    const Ref<RouteProbe> probe = New<RouteProbe>();
    const uint64_t before = _compiled.reached;
    {
        const LuaCall call(*this);
        if (!call) return false;
        const std::string loop = fmt::format("local probe = ...; for _ = 1, {} do probe:Add(1) end", routeProbeCalls);
        if (luaL_loadbuffer(call.L, loop.data(), loop.size(), "=RouteProbe") != 0) return call.FailWithTop();
        Push(call.L, probe);
        if (!call.Run(1, 0)) return false;
    }
    // Both are needed: the total shows that all 300 calls arrived, but with the JIT off it would
    // too, and only a higher `reached` tells that compiled code made one.
    if (_compiled.reached > before && probe->total == routeProbeCalls) return true;
    Log::Write(LogLevel::Warning,
               "compiled scripts do not reach the engine's plain methods the short way, and leave their traces at "
               "every call; is the JIT off?");
    return false;
}

void LuaRuntime::Bind(const Binding& binding) {
    const LuaCall call(*this);
    if (!call) return;
    PushFixed(call.L, Fixed::Publish);
    PushString(call.L, binding.GetName());
    PushBinding(call.L, binding);
    PushString(call.L, EnumName(binding.place));
    call.Run(3, 0);
}

Ref<LuaTable> LuaRuntime::GetGlobals() {
    const LuaCall call(*this);
    return call ? New<LuaTable>(call.L, LUA_GLOBALSINDEX) : nullptr;
}

Ref<LuaFunction> LuaRuntime::FindFunction(std::string_view name) {
    const std::vector<std::string> path = Text::Split(name, ".");
    Ref<LuaTable> table = GetGlobals();
    // For "resmng.LangText" the loop runs once, for `resmng`, and GetFunction takes `LangText`. A
    // step that is no table gives null and ends the walk.
    for (size_t i = 0; table && i + 1 < path.size(); ++i) table = ObjectIn<LuaTable>(table->Get(path[i]));
    return table ? table->GetFunction(path.back()) : nullptr;
}

std::optional<Value> LuaRuntime::Start(std::string_view module) {
    // The script may destroy the runtime. Declared before `call`, this outlives it, so the call
    // still has a runtime to leave.
    const Ref<LuaRuntime> kept = this;
    const LuaCall call(*this);
    if (!call) return std::nullopt;
    PushFixed(call.L, Fixed::Main);
    PushString(call.L, module);
    return call.RunForValue(1);
}

std::optional<Value> LuaRuntime::Run(std::string_view chunk, const std::string& name) {
    const Ref<LuaRuntime> kept = this;
    const LuaCall call(*this);
    if (!call) return std::nullopt;
    if (luaL_loadbuffer(call.L, chunk.data(), chunk.size(), ("@" + name).c_str()) == 0) return call.RunForValue(0);
    call.FailWithTop();
    return std::nullopt;
}

void LuaRuntime::TearDown() {
    Destroy(_ticker);
    CloseIfIdle();
}

void LuaRuntime::CloseIfIdle() {
    if (_depth != 0 || !_state) return;
    // Dropped slots have left the count but not the registry, so they go before the comparison.
    ReleaseDropped();
    if constexpr (Checked::kEnabled) CheckReferences();
    // Forgotten first: the finalisers release handles, which must leave the dying state alone.
    lua_close(std::exchange(_state, nullptr));
    for (const Action& action : std::exchange(_afterClose, {})) action();
}

void LuaRuntime::ReleaseDropped() {
    for (const int slot : std::exchange(_dropped, {})) luaL_unref(_state, LUA_REGISTRYINDEX, slot);
}

// Counts the registry's numeric keys from Fixed::End on that are not free. If three references
// take neighbouring slots and the middle one is released, slot 0 leads to it, `free` holds that
// slot and two remain as taken.
void LuaRuntime::CheckReferences() const {
    // Free slots form a list from the registry's slot 0, as luaL_unref makes it; the last of them may be nil.
    lua_State* L = _state;
    std::unordered_set<lua_Integer> free;
    lua_rawgeti(L, LUA_REGISTRYINDEX, 0);
    // `insert` fails on a slot seen before, so a damaged list cannot loop for ever.
    for (lua_Integer slot = lua_tointeger(L, -1); slot > 0 && free.insert(slot).second;) {
        lua_pop(L, 1);
        lua_rawgeti(L, LUA_REGISTRYINDEX, static_cast<int>(slot));
        slot = lua_tointeger(L, -1);
    }
    lua_pop(L, 1);
    int taken = 0;
    for (lua_pushnil(L); lua_next(L, LUA_REGISTRYINDEX); lua_pop(L, 1)) {
        if (lua_type(L, -2) != LUA_TNUMBER) continue;
        const lua_Integer slot = lua_tointeger(L, -2);
        taken += slot >= static_cast<lua_Integer>(Fixed::End) && !free.contains(slot);
    }
    RINGSIDE_CHECK(taken == _references, "the registry holds {} references where handles keep {}", taken, _references);
}

int LuaRuntime::FindModule(lua_State* L) {
    const auto body = [&] {
        const std::string name = luaL_checkstring(L, 1);
        const std::optional<std::string> chunk = RuntimeOf(L)._loader(name);
        if (!chunk) {
            // By Lua's convention for module loaders, a text instead of a function says why
            // nothing was found, and `require` adds it to its error. A chunk that is found but
            // does not load throws at once.
            PushString(L, fmt::format("\n\tno script '{}' among the resources", name));
        } else if (luaL_loadbuffer(L, chunk->data(), chunk->size(), ("@" + name).c_str()) != 0) {
            throw Error("cannot load '{}': {}", name, lua_tostring(L, -1));
        }
        return 1;
    };
    return Protected(L, [] { return "require"; }, body);
}

}  // namespace ringside
