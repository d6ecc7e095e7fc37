#include "engine/core/Files.h"
#include "engine/render/Image.h"
#include "support/Pixels.h"
#include "support/Process.h"

namespace ringside {
namespace {

/// A package whose one scene is a green camera.
class WindowTest : public testing::Test {
protected:
    WindowTest() {
        sandbox.Write("package/settings.json", R"({"device": {"screenWidth": 64, "screenHeight": 32}})");
        sandbox.Write(
            "package/resources/Scenes/App.json",
            R"({"class": "Scene", "children": [{"name": "Eye", "components": [{"class": "Camera", "backgroundColor": "#00ff00"}]}]})");
    }

    Process Start(std::vector<std::string> more) const {
        more.insert(more.end(),
                    {"--package", sandbox.Path("package"), "--data", sandbox.Path("data"), "--frames", "2"});
        return {"ringside", std::move(more)};
    }

    Sandbox sandbox;
};

TEST_F(WindowTest, AHeadlessRunSavesItsLastFrame) {
    ASSERT_EQ(Start({"--headless", "--screenshot", sandbox.Path("last.png")}).Wait(), 0);
    const Image image = Image::Decode(Files::Read(sandbox.Path("last.png")));
    EXPECT_EQ(image.width, 64);
    EXPECT_THAT(image.GetPixel(63, 31), IsRgb(0, 1, 0));
}

// Without a display, and without a window library that opens: in a window, and headless once a frame is to be drawn.
TEST_F(WindowTest, WithoutADisplayTheClientSaysSoAndFails) {
    sandbox.Write("broken/libSDL2-2.0.so.0", "not a library");
    const struct {
        const char* variable;
        std::string value;
        std::vector<std::string> options;
    } cases[] = {
        {"SDL_VIDEODRIVER", "offscreen", {}},
        {"LD_LIBRARY_PATH", sandbox.Path("broken"), {}},
        {"LD_LIBRARY_PATH", sandbox.Path("broken"), {"--headless", "--screenshot", sandbox.Path("last.png")}},
    };
    for (const auto& [variable, value, options] : cases) {
        setenv(variable, value.c_str(), 1);
        Process client = Start(options);
        unsetenv(variable);
        EXPECT_EQ(client.Wait(), 1) << variable << " " << options.size();
        EXPECT_THAT(client.Errors(), testing::HasSubstr("no usable display")) << variable;
    }
}

}  // namespace
}  // namespace ringside
