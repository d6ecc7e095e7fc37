/*
 * Times whole frames of a running fight, once with the picture drawn and read back, and once
 * without the reading. StartFight does the setup for both: package, resources, canvas, script
 * loader and fight, in that order, since each builds on those before it.
 */
#include "Measure.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "resources/XBytecodeFilePicker.h"
#include "resources/XRes.h"
#include "support/Finger.h"
#include "support/World.h"

namespace ringside {
namespace {

/// The sample's fight at 1280 by 720, under its head-up display.
void StartFight(World& world, int64_t samples) {
    // The doubled braces are fmt's escapes: 4 samples give {"antiAliasing": 4}.
    world.Restart(fmt::format(R"({{"antiAliasing": {}}})", samples), Built("package"));
    world.Await(XRes::Initialize());
    SpawnCanvas(world);
    // Clearing depth alone keeps the colours already drawn, so the display lies over the fight
    // instead of wiping it.
    ComponentAt<Camera>("UICamera").clearMode = ClearMode::Depth;
    ComponentAt<Camera>("UICamera").depth = 10;
    XBytecodeFilePicker::InitPicker();
    // Has to be set before the script below runs, because its require calls fetch their modules
    // through this loader.
    world.Lua().SetLoader([](const std::string& module) {
        return XBytecodeFilePicker::LoadBytecodeAsset(XBytecodeFilePicker::AssetNameOf("x64", module))->bytes();
    });
    world.RunLua(R"(
        local hud = require("ui/Hud").Open()
        require("fight/Fight").Start({
            stage = 3,
            onEvent = function(text) hud:Log(text) end,
            onHealth = function(fraction) hud:SetHealth(fraction) end,
        })
    )");
    world.Step(100);
}

void DrawnFightFrame(benchmark::State& state) {
    World world;
    StartFight(world, state.range());
    Budget(state, 1. / 30, [&] {
        world.Step();
        // Reading the picture back makes the sample wait until the frame is really drawn.
        Graphics::ReadScreen();
    });
}
BENCHMARK(DrawnFightFrame)->ArgName("samples")->Arg(1)->Arg(4)->Iterations(200);

/// All of a frame up to the point where its draws are handed over.
void UndrawnFightFrame(benchmark::State& state) {
    World world;
    StartFight(world, 1);
    Budget(state, 2e-3, [&] { world.Step(); });
}
BENCHMARK(UndrawnFightFrame)->Iterations(400);

}  // namespace
}  // namespace ringside
