#include <sched.h>

#include <chrono>

#include "Measure.h"
#include "engine/script/LuaStack.h"
#include "support/Process.h"
#include "support/World.h"

namespace ringside {
namespace {

constexpr int callsPerRun = 10000;

// The call rows use real classes of the client: a getter of a component, as a script of a fight asks it, and a field of
// the bullet settings that scripts build.
constexpr const char* hurtBox =
    "(function() local o = SceneObject('Hurt'):AddComponent(XBoxFlexibleHurt); o:SetActiveIdInLua(7); return o end)()";
constexpr const char* methodCall = ":GetActiveId()";
constexpr const char* bulletProperty = "(function() local o = XBulletProperty(); o.gravity = 9.5; return o end)()";
constexpr const char* fieldRead = ".gravity";

struct HandWritten {
    int activeId = 7;
    float gravity = 9.5f;
};

HandWritten& HandWrittenOf(lua_State* L) {
    return *static_cast<HandWritten*>(luaL_checkudata(L, 1, "HandWritten"));
}

/// Makes the global `hand`, with a method that does what each row's member does.
void BindByHand(LuaRuntime& runtime) {
    const luaL_Reg methods[] = {
        {"GetActiveId", [](lua_State* L) { return lua_pushinteger(L, HandWrittenOf(L).activeId), 1; }},
        {"Gravity", [](lua_State* L) { return lua_pushnumber(L, HandWrittenOf(L).gravity), 1; }},
        {},
    };
    const LuaCall call(runtime);
    ::new (lua_newuserdata(call.L, sizeof(HandWritten))) HandWritten();
    luaL_newmetatable(call.L, "HandWritten");
    lua_newtable(call.L);
    luaL_register(call.L, nullptr, methods);
    lua_setfield(call.L, -2, "__index");
    lua_setmetatable(call.L, -2);
    lua_setglobal(call.L, "hand");
}

Ref<LuaFunction> MakeLoop(World& world, std::string_view object, std::string_view access) {
    return ObjectIn<LuaFunction>(
        world.RunLua(fmt::format("local o = {}; return function() local n; for _ = 1, {} do n = o{} end return n end",
                                 object, callsPerRun, access)));
}

Work Loop(World& world, std::string_view object, std::string_view access) {
    const auto loop = MakeLoop(world, object, access);
    return [loop] { loop->Call(); };
}

void CompareWithHandWritten(benchmark::State& state, double target, std::string_view object, std::string_view bound,
                            std::string_view hand) {
    World world;
    BindByHand(world.Lua());
    Compare(state, target, Loop(world, object, bound), Loop(world, "hand", hand), callsPerRun);
}

void LuaMethodCall(benchmark::State& state) {
    CompareWithHandWritten(state, 1.2, hurtBox, methodCall, methodCall);
}
BENCHMARK(LuaMethodCall);

void LuaFieldRead(benchmark::State& state) {
    CompareWithHandWritten(state, 1.6, bulletProperty, fieldRead, ":Gravity()");
}
BENCHMARK(LuaFieldRead);

// Against the other host's `Body:getX`, a bound method of a number. The hosts take turns loop by loop, so that both
// meet the core as it is at the time: a shared machine's cores change speed from one second to the next.

constexpr int turns = 155;

double NanosecondsACall(LuaFunction& loop) {
    const auto start = std::chrono::steady_clock::now();
    loop.Call();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1e9 / callsPerRun;
}

/// The other host running `bench/love/call`, which times a loop of the same length whenever it is asked.
class LoveCalls {
public:
    explicit LoveCalls(const char* mode)
        : _love(loveHost, {LoveProgram("call"), mode, std::to_string(callsPerRun)}, Process::Streams::Pipes) {}

    double NanosecondsACall() {
        _love.Say("loop");
        return std::stod(_love.Hear());
    }

private:
    Process _love;
};

/// Keeps this thread, and the programs that it starts, on the core that it is on. Where cores run at different speeds,
/// as they do on a shared machine, a ratio of two programs on cores of their own tells more of where each landed than
/// of either.
class OnThisCore {
public:
    OnThisCore() {
        const int core = sched_getcpu();
        if (core < 0 || sched_getaffinity(0, sizeof _before, &_before) != 0) return;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(core, &one);
        _pinned = sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~OnThisCore() {
        if (_pinned) sched_setaffinity(0, sizeof _before, &_before);
    }
    OnThisCore(const OnThisCore&) = delete;
    OnThisCore& operator=(const OnThisCore&) = delete;

private:
    cpu_set_t _before;
    bool _pinned = false;
};

/// `mode` is "compiled" or "interpreted". Both hosts run on one core, and each figure is the median of its turns.
void CompareWithLove(benchmark::State& state, const char* mode, const char* object, const char* access) {
    if (!HasLove()) return state.SkipWithError("the other host is not installed; bench/run installs it");
    const bool compiled = std::string_view(mode) == "compiled";
    World world;
    if (!compiled) world.RunLua("jit.off()");
    const Ref<LuaFunction> loop = MakeLoop(world, object, access);
    // After the engine has started its threads, which keep to the cores that they had.
    const OnThisCore pinned;
    LoveCalls love(mode);
    CompareFigures(
        state, compiled ? 0.5 : 1.2, [&] { return NanosecondsACall(*loop); }, [&] { return love.NanosecondsACall(); },
        "ns");
}
BENCHMARK_CAPTURE(CompareWithLove, MethodCallCompiled, "compiled", hurtBox, methodCall)->Iterations(turns);
BENCHMARK_CAPTURE(CompareWithLove, MethodCallInterpreted, "interpreted", hurtBox, methodCall)->Iterations(turns);
BENCHMARK_CAPTURE(CompareWithLove, FieldReadCompiled, "compiled", bulletProperty, fieldRead)->Iterations(turns);
BENCHMARK_CAPTURE(CompareWithLove, FieldReadInterpreted, "interpreted", bulletProperty, fieldRead)->Iterations(turns);

void LuaScriptUpdate(benchmark::State& state) {
    constexpr int count = 2000;
    World world;
    const auto tables = ObjectIn<LuaTable>(world.RunLua(fmt::format(R"(
        local tables = {{ Update = function(self) self.frames = self.frames + 1 end }}
        for i = 1, {} do
            tables[i] = XLuaScript.AddLuaScript(SceneObject("Scripted"), {{ frames = 0, Update = tables.Update }})
        end
        return tables)",
                                                                    count)));
    const Ref<LuaFunction> update = tables->GetFunction("Update");

    std::vector<int> slots;
    for (int i = 1; i <= count; ++i) {
        const LuaCall call(world.Lua());
        tables->GetReference().Push(call.L);
        lua_rawgeti(call.L, -1, i);
        slots.push_back(luaL_ref(call.L, LUA_REGISTRYINDEX));
        lua_pop(call.L, 1);
    }
    const auto bareCalls = [&] {
        const LuaCall call(world.Lua());
        for (const int slot : slots) {
            lua_rawgeti(call.L, LUA_REGISTRYINDEX, update->GetReference().GetSlot());
            lua_rawgeti(call.L, LUA_REGISTRYINDEX, slot);
            lua_pcall(call.L, 1, 0, 0);
        }
    };
    Compare(state, 2, [&] { world.Step(); }, bareCalls, count);
    const LuaCall call(world.Lua());
    for (const int slot : slots) luaL_unref(call.L, LUA_REGISTRYINDEX, slot);
}
BENCHMARK(LuaScriptUpdate);

}  // namespace
}  // namespace ringside
