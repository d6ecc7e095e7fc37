#include "engine/device/UrlOpener.h"
#include "support/EngineTest.h"
#include "support/Pixels.h"

namespace ringside {
namespace {

using Kind = PointerEvent::Kind;

class InputTest : public EngineTest {
protected:
    /// The next frame's touches, and what the mouse button did.
    std::string NextFrame() {
        Step();
        std::string text;
        for (const Touch& touch : Input::GetTouches()) {
            text += fmt::format("{}:{}@{} ", touch.fingerId, EnumName(touch.phase), touch.position.x);
        }
        return text + (Input::WasMousePressed() ? "down" : Input::WasMouseReleased() ? "up" : "-");
    }
};

TEST_F(InputTest, TapsWithinOneFrameAreSpreadOverSeveral) {
    PostTap({1, 0});
    PostTap({2, 0});
    for (const char* frame : {"0:Began@1 down", "0:Ended@1 up", "0:Began@2 down", "0:Ended@2 up", "-"}) {
        EXPECT_EQ(NextFrame(), frame);
    }
}

TEST_F(InputTest, FingersKeepTheirIdsAndASecondNeedsMultiTouch) {
    Input::Post({Kind::Down, {1, 0}, 70});
    Input::Post({Kind::Down, {2, 0}, 80});
    EXPECT_EQ(NextFrame(), "0:Began@1 1:Began@2 down");
    Input::Post({Kind::Move, {5, 0}, 80});
    EXPECT_EQ(NextFrame(), "0:Stationary@1 1:Moved@5 -");
    Input::Post({Kind::Up, {1, 0}, 70});
    EXPECT_EQ(NextFrame(), "0:Ended@1 1:Stationary@5 up");

    Input::SetMultiTouchEnabled(false);
    PostTap({9, 0});
    EXPECT_EQ(NextFrame(), "1:Stationary@5 -");
    Input::CancelTouches();
    EXPECT_EQ(NextFrame(), "1:Canceled@5 -");
}

TEST_F(InputTest, OnlyWebAddressesAreOpened) {
    for (const char* address : {"file:///etc/passwd", "--help", "", "https://a.test/ b", "javascript:alert(1)"}) {
        EXPECT_FALSE(UrlOpener::Open(address));
        EXPECT_TRUE(Logged("no web address"));
    }
    EXPECT_TRUE(UrlOpener::Open("HTTPS://a.test/?q=$(x)"));
    EXPECT_THAT(UrlOpener::GetOpened(), testing::ElementsAre("HTTPS://a.test/?q=$(x)"));
}

}  // namespace
}  // namespace ringside
