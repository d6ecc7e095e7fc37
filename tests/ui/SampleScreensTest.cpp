/*
 * Opens the game's Lua screens from the built package in a headless engine, works them with a
 * simulated finger and compares what their callbacks report. SetUp() brings up the package, the
 * canvas and the script loader in turn. Open() then runs a script and waits for an object of the
 * screen, and Heard() gives the words that the callbacks have noted since the test began.
 */
#include "engine/ui/UiText.h"
#include "resources/XBytecodeFilePicker.h"
#include "resources/XRes.h"
#include "support/EngineTest.h"
#include "support/Finger.h"

namespace ringside {
namespace {

class SampleScreensTest : public EngineTest {
protected:
    void SetUp() override {
        // Restart() replaces the engine, so it has to come before everything that is set up in
        // one. The resource store is awaited before scripts are loaded.
        Restart("", Built("package"));
        Await(XRes::Initialize());
        SpawnCanvas(*this);
        XBytecodeFilePicker::InitPicker();
        // Lets require('ui/Hud') and the like find their bytecode in the package.
        Lua().SetLoader([](const std::string& module) {
            return XBytecodeFilePicker::LoadBytecodeAsset(XBytecodeFilePicker::AssetNameOf("x64", module))->bytes();
        });
        // note(word) makes a callback that adds the word with its argument, if there is one:
        // note('steer') called with 1 adds "steer1".
        RunLua(
            "heard = {} function note(word) return function(value) heard[#heard + 1] = word .. (value or '') end end");
    }

    void Open(std::string_view script, std::string_view awaited) {
        RunLua(script);
        // A screen arrives some frames after the script has asked for it. ASSERT_TRUE leaves this
        // function alone; the calling test goes on after a failure.
        ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(SceneObject::Find(awaited)); }));
        Step(10);
    }

    Value Heard() { return RunLua("return table.concat(heard, ' ')"); }

    Finger finger{*this};
};

TEST_F(SampleScreensTest, TheTitleStartsAndAScreenMayCloseBeforeItArrives) {
    // The Hud is closed in the same statement that opens it, before a frame has passed.
    Open("require('ui/Hud').Open():Close() title = require('ui/Title').Open{ onStart = note('start') }", "Title");
    finger.Click("Title/Start");
    EXPECT_EQ(Heard(), Value("start"));
    RunLua("title:Close()");
    Step(2);
    // An empty canvas shows that the title has gone and also that the closed Hud did not turn up
    // late.
    EXPECT_THAT(ObjectAt("Canvas").GetTransform().GetChildren(), testing::IsEmpty());
}

TEST_F(SampleScreensTest, TheHudAnswersEveryControl) {
    Open(R"(
        hud = require('ui/Hud').Open{
            onSteer = note('steer'), onSwipe = note('swipe'), onSkill = note('skill'), onAd = note('ad'),
        }
        hud:SetStage(3)
        hud:Log(('A long line that wraps. '):rep(3))
        hud:Log('Short.'))",
         "Log/List/Content/obj[2]");
    EXPECT_EQ(ComponentAt<UiText>("Status/Stage").GetText(), "Stage 3");
    EXPECT_EQ(UiRect::Of(ObjectAt("Log/List/Content/obj[2]")).GetRect().height, 40);

    finger.Drag("Joystick", {200, 0});
    finger.Drag("Hud", {0, 200});
    finger.Click("Hud/Ad");
    // The drag scrolls the row of skills and must not count as a tap: a single "skill" is expected
    // below, from the click that follows.
    finger.Press(PointOf("Skills")).MoveBy({130, 0}, 13).Rest(20).Lift();
    finger.Click(PointOf("Skills/List", {0.2f, 0.5f}));
    // The stick reports 1 while it is dragged to the right and 0 once it is let go, and a drag by
    // +200 in y is a swipe up. The exact string also rules out extra calls.
    EXPECT_EQ(Heard(), Value("steer1 steer0 swipeup ad skill3"));
}

TEST_F(SampleScreensTest, TheHudShowsOnlyWholeCardsAndWholeLines) {
    Open(R"(
        hud = require('ui/Hud').Open{}
        for _, line in ipairs({ 'Welcome to Night Fights, fresh from the update server.',
                                'Drag the stick to steer. Let go, and the knight fights on by himself.',
                                'Swipe up to jump. The bag holds other weapons and armour.', 'Wave 1 of 3' }) do
            hud:Log(line)
        end)",
         "Log/List/Content/obj[2]");
    // Whatever a list's window shows of a card, it shows whole.
    RunLua(R"(
        local function span(rect)
            local low = rect:LocalToScreen(Vector2(rect.rect.x, rect.rect.y))
            local high = rect:LocalToScreen(Vector2(rect.rect.x + rect.rect.width, rect.rect.y + rect.rect.height))
            return low, high
        end
        function cut(list)
            local low, high = span(SceneObject.Find(list).transform)
            local content, cuts, shown = SceneObject.Find(list .. '/Content').transform, {}, 0
            for i = 1, content.childCount do
                local card = content:GetChild(i)
                local from, to = span(card)
                local overlaps = card.gameObject.activeSelf and from.x < high.x and to.x > low.x and from.y < high.y
                    and to.y > low.y
                if overlaps then
                    shown = shown + 1
                    if from.x < low.x - 0.5 or to.x > high.x + 0.5 or from.y < low.y - 0.5 or to.y > high.y + 0.5 then
                        cuts[#cuts + 1] = card.name
                    end
                end
            end
            return shown .. ' shown, cut: ' .. table.concat(cuts, ' ')
        end)");
    // cut() counts the active cards that overlap the window and names those that stick out by more
    // than half a unit. Nothing after "cut: " means that none do.
    EXPECT_EQ(RunLua("return cut('Skills/List')"), Value("3 shown, cut: "));
    EXPECT_EQ(RunLua("return cut('Log/List')"), Value("2 shown, cut: "));

    // The same news again counts up on its line.
    RunLua("hud:Log('Imp defeated') hud:Log('Imp defeated')");
    Step(2);
    // The newest line comes first. The repeated message takes one line, so the line before it is
    // second and not third.
    EXPECT_EQ(RunLua("return hud.lines[1] .. ' | ' .. hud.lines[2]"), Value("Imp defeated ×2 | Wave 1 of 3"));
}

TEST_F(SampleScreensTest, TheBagEquipsWhatIsChosen) {
    Open(R"(require('ui/Bag').Open{
        equipment = { weapon = 1, armor = 4 },
        onEquip = function(worn) note(worn.weapon)(worn.armor) end,
        onClose = note('close'),
    })",
         "obj[2][1]");
    // Four taps lead to two reports. onEquip joins the weapon and the armour into one word, so
    // "34" is weapon 3 with the armour 4 worn at the start, and "35" is the same weapon with
    // armour 5.
    for (const char* slot : {"obj[1][1]", "obj[1][3]", "obj[2][1]", "obj[2][4]"}) finger.Click(slot);
    EXPECT_EQ(ComponentAt<UiText>("Weapon/Label").GetText(), "Tide Glaive");
    finger.Click("Window/Close");
    EXPECT_EQ(Heard(), Value("34 35 close"));
    EXPECT_FALSE(SceneObject::Find("Bag"));
}

}  // namespace
}  // namespace ringside
