#include "Measure.h"
#include "engine/render/Graphics.h"
#include "resources/XBytecodeFilePicker.h"
#include "resources/XRes.h"
#include "support/World.h"

namespace ringside {
namespace {

/// One frame of the sample's fight at 1280 by 720, drawn and read back.
void DrawnFightFrame(benchmark::State& state) {
    World world;
    world.Restart(fmt::format(R"({{"antiAliasing": {}}})", state.range()), Built("package"));
    world.Await(XRes::Initialize());
    XBytecodeFilePicker::InitPicker();
    world.Lua().SetLoader([](const std::string& module) {
        return XBytecodeFilePicker::LoadBytecodeAsset(XBytecodeFilePicker::AssetNameOf("x64", module))->bytes();
    });
    world.RunLua("require('fight/Fight').Start{ stage = 3, equipment = { weapon = 1, armor = 4 } }");
    world.Step(100);
    Budget(state, 1. / 30, [&] {
        world.Step();
        Graphics::ReadScreen();
    });
}
BENCHMARK(DrawnFightFrame)->ArgName("samples")->Arg(1)->Arg(4)->Iterations(200);

}  // namespace
}  // namespace ringside
