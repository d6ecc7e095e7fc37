/*
 * Checks text effects and video playback through the running engine, by the data they leave behind
 * (link ranges, mesh colours, decoded pixels) and by what reaches the screen. The text tests spawn
 * a canvas from JSON and read the mesh at once, and step a frame before they look at the screen.
 * The video tests take their sample out of the built package, so that must exist first, and
 * compare whole pictures for equality.
 */
#include <thread>

#include "engine/assets/Zip.h"
#include "support/EngineTest.h"
#include "support/Finger.h"
#include "support/Pixels.h"
#include "ui/HyperlinkText.h"
#include "ui/XPlayVideoOnUGUI.h"

namespace ringside {
namespace {

using TextEffectTest = EngineTest;

TEST_F(TextEffectTest, LinksAreColouredUnderlinedAndClickedOnEveryLine) {
    SpawnCanvas(*this, R"({"name": "Text", "transform": {"class": "UiRect", "sizeDelta": [300, 100]}, "components": [
        {"class": "HyperlinkText", "fontSize": 20,
         "text": "Read <href=one>《用户协议》</href> and <href=two><b>隐私</b> 政策</href>. <href=a b>"},
        {"class": "UiUnderline", "ranges": [{"start": 5, "end": 11}]}]})");
    HyperlinkText& text = ComponentAt<HyperlinkText>("Text");
    EXPECT_EQ(text.GetShownText(), "Read 《用户协议》 and <b>隐私</b> 政策. <href=a b>");
    const auto links = text.FindLinks();
    ASSERT_EQ(links.size(), 2);
    // The indices count mesh vertices, four for a visible character and none for spaces or tags.
    // "Read" gives 16, the six characters of the first link end at 40, "and" leads to 52 and the
    // four of the second link end at 68. The end is exclusive, which the colours of vertices 67
    // and 68 confirm.
    EXPECT_EQ(std::tuple(links[0].startIndex, links[0].endIndex, links[1].startIndex, links[1].endIndex),
              std::tuple(16, 40, 52, 68));
    EXPECT_EQ(text.GetMesh().colors[67], text.GetInnerTextColor());
    EXPECT_EQ(text.GetMesh().colors[68], Color::White());

    Step();
    const Vector2 underline = text.GetUiRect().LocalToScreen(links[0].boxes[0].Min()) + Vector2(60, 0.5f);
    EXPECT_THAT(Graphics::ReadScreen().GetPixel(FloorToInt(underline.x), FloorToInt(underline.y)),
                IsRgb(1, 0.68f, 0.12f));

    std::string clicked;
    text.onHyperlinkClick = [&](const std::string& name) { clicked += name; };
    // The second link wraps, so it has one box for each of its two lines. Clicking both must give
    // "two" twice, and the click on "Read" must add nothing.
    ASSERT_EQ(links[1].boxes.size(), 2);
    for (const Rect& box : links[1].boxes) Finger(*this).Click(text.GetUiRect().LocalToScreen(box.Min() + 5.f));
    Finger(*this).Click(PointOf("Text", {0.02f, 0.9f}));
    EXPECT_EQ(clicked, "twotwo");
}

TEST_F(TextEffectTest, AGradientColoursTheMeshFromSideToSide) {
    SpawnCanvas(*this, R"({"name": "Text", "transform": {"class": "UiRect"}, "components": [
        {"class": "UiText", "text": "abc", "color": "#808080"}, {"class": "XFontGradient"}]})");
    UiText& text = ComponentAt<UiText>("Text");
    SetGlobal("text", text);
    const std::tuple<std::string_view, Vector3, Vector3> cases[] = {
        {"", {0.5f, 0, 0}, {0, 0, 0.5f}},
        {"gradient.BlendMode = 1", {1, 0.5f, 0.5f}, {0.5f, 0.5f, 1}},
        {"gradient.BlendMode = 0", {1, 0, 0}, {0, 0, 1}},
        {"gradient.Offset = 0.5", {1, 0, 0}, {0.5f, 0, 0.5f}},
    };
    // The cases share one gradient, so a change lasts: the Offset case still has BlendMode 0 from
    // the case before. Over the half grey text, red first multiplies to (0.5, 0, 0), then adds to
    // (1, 0.5, 0.5), then replaces the grey. Vertex 0 belongs to "a" and vertex 9 to "c".
    for (const auto& [change, left, right] : cases) {
        RunLua(
            fmt::format("gradient = text:GetComponent(XFontGradient) {} gradient:SetColor({{ Color(1, 0, 0), Color(0, "
                        "0, 1) }}, text)",
                        change));
        EXPECT_THAT(text.GetMesh().colors[0], IsRgb(left.r, left.g, left.b)) << change;
        EXPECT_THAT(text.GetMesh().colors[9], IsRgb(right.r, right.g, right.b)) << change;
    }
}

class VideoTest : public EngineTest {
protected:
    VideoPlayer& Play(std::string_view bytes) {
        // The corrupt video test calls this in a loop, so the earlier canvas goes first and the
        // lookup of "Video" cannot find the old player.
        DestroyImmediate(SceneObject::Find("UI"));
        SpawnCanvas(*this, R"({"name": "Video", "transform": {"class": "UiRect"}, "components": [
            {"class": "UiRawImage"}, {"class": "VideoPlayer"}, {"class": "XPlayVideoOnUGUI", "wait": 1}]})");
        VideoPlayer& player = ComponentAt<VideoPlayer>("Video");
        player.SetClip(VideoClip::Decode(bytes, "Clip.ogv"));
        return player;
    }

    // Gives a copy, so that a picture kept from one frame can be compared after the player has
    // moved on.
    static std::vector<uint8_t> PixelsOf(const VideoPlayer& player) {
        const auto pixels = Cast<Texture2D>(player.GetTexture())->GetPixels();
        return {pixels.begin(), pixels.end()};
    }

    static std::string ReadSample() {
        const ZipReader bundle = ZipReader::OpenFile(Built("package/streaming/screens.bundle"));
        std::string bytes;
        // Blocks are appended as they are unpacked. Without an .ogv entry the result stays empty.
        for (size_t entry = 0; entry < bundle.GetEntryCount(); ++entry) {
            if (bundle.GetName(entry).ends_with(".ogv")) bundle.Extract(entry, [&](auto block) { bytes += block; });
        }
        return bytes;
    }

    const std::string sample = ReadSample();
};

TEST_F(VideoTest, HoldsPlaysLoopsAndSeeksToTheSamePictures) {
    VideoPlayer& player = Play(sample);
    // The component's wait of 1 is not over after 29 steps, so the player must still be holding
    // frame 1.
    Step(29);
    EXPECT_EQ(player.GetFrame(), 1);
    const Image screen = Graphics::ReadScreen();
    const Color dusk = screen.GetPixel(640, 325), night = screen.GetPixel(595, 405);
    EXPECT_TRUE(dusk.r > 0.4f && dusk.r > dusk.b && night.b < 0.3f && night.b > night.r);

    const auto held = PixelsOf(player);
    ASSERT_TRUE(StepUntil([&] { return player.GetFrame() == 50; }, 70));
    const auto played = PixelsOf(player);
    EXPECT_TRUE(played != held);
    // Coming back to frame 1 after frame 50 means the clip has looped, and the picture must equal
    // the one held at the start.
    ASSERT_TRUE(StepUntil([&] { return player.GetFrame() == 1; }, 70));
    EXPECT_TRUE(PixelsOf(player) == held);

    // The new picture is read only after a step has let the player act on the seek.
    player.SetFrame(50);
    Step();
    EXPECT_TRUE(PixelsOf(player) == played);
}

TEST_F(VideoTest, AStreamGivesTheSamePicturesWhetherOrNotItIsWaitedFor) {
    const Ref<VideoClip> clip = VideoClip::Decode(sample, "Clip.ogv");
    // Each stream keeps its own place in the clip, so the waiting one can serve as the reference
    // for the polled one.
    VideoStream waited(*clip), polled(*clip);
    // In order, held, skipped ahead, back to the start and past a key frame.
    for (const int frame : {0, 1, 1, 2, 40, 41, 0, 1, clip->GetFrameCount() - 1}) {
        const std::optional<VideoPicture> expected = waited.Take(frame, true);
        ASSERT_TRUE(expected && expected->frame == frame);
        std::optional<VideoPicture> seen;
        // Without waiting, Take gives nothing until the picture is ready. The limit of 5000 tries,
        // at least a millisecond apart, keeps a stuck worker from hanging the test.
        for (int tries = 0; !seen && tries < 5000; ++tries) {
            if (!(seen = polled.Take(frame, false))) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(seen) << frame;
        EXPECT_EQ(seen->size, expected->size);
        EXPECT_TRUE(seen->pixels == expected->pixels) << frame;
        // Asking ahead lets the next case meet a prepared picture that may be the wrong one, as
        // when frame 2 is followed by 40. The last case asks for one past the final frame.
        polled.Ask(frame + 1);
    }
    // One that is let go while its worker unpacks.
    VideoStream(*clip).Ask(clip->GetFrameCount() - 1);
}

TEST_F(VideoTest, ACorruptVideoIsReportedAndShowsNothing) {
    std::string damaged = sample;
    // One flipped bit leaves the length as it was, so the damage has to be noticed in the content.
    damaged[damaged.size() / 2] ^= 1;
    for (const std::string& bytes :
         {std::string(), std::string(5000, 'x'), sample.substr(0, sample.size() / 2), damaged}) {
        Play(bytes);
        Step(5);
        // One message is expected in each of the four rounds, so the count must not include those
        // of earlier rounds.
        EXPECT_EQ(CountLogged("Clip.ogv is no usable video"), 1);
        EXPECT_THAT(Graphics::ReadScreen().GetPixel(640, 360), IsRgb(0, 0, 0));
    }
}

}  // namespace
}  // namespace ringside
