/*
 * Drives simulated fingers over small canvases and checks what XGesture, XJoystick and
 * XUIEventTriggerListener report to Lua. Handlers written in Lua add words to the global list
 * heard through note, and Heard joins the list, empties it and hands it to C++ for comparison.
 * Because reading empties the list, each expectation covers just what happened since the one
 * before. Make has to run first in a test, since it defines both globals.
 */
#include "engine/core/Application.h"
#include "engine/device/DeviceProfile.h"
#include "support/EngineTest.h"
#include "support/Finger.h"

namespace ringside {
namespace {

class TouchTest : public EngineTest {
protected:
    void Make(std::string_view children) {
        SpawnCanvas(*this, children);
        RunLua("heard = {} function note(word) heard[#heard + 1] = word end");
    }

    /// "Pad" hears every gesture that starts on the screen's left half. "Cover" lies at (100, 600). The pad's pivot is
    /// on its right edge, so a box of its size left at the pivot would take the screen's middle half in its place.
    void MakePad() {
        Make(R"({"name": "Pad", "components": [{"class": "UiImage"}, {"class": "XGesture"}],
                 "transform": {"class": "UiRect", "pivot": [1, 0.5], "sizeDelta": [640, 720]}},
                {"name": "Cover", "components": [{"class": "UiImage"}],
                 "transform": {"class": "UiRect", "anchoredPosition": [-540, 240]}})");
        // The first registration is removed at once, and its callback is error, so a call to it
        // would show. The next one still gets id 2, which means that ids are not reused. The
        // collider's centre lies at -320, half the pad's width of 640 to the left of the pivot.
        RunLua(R"(
            local names = {}
            for name, value in pairs(XGestureType) do names[value] = name end
            pad = SceneObject.Find('Pad').transform
            gesture = pad:GetComponent(XGesture)
            gesture:UnRegister(gesture:Register(pad, XGestureType.All, true, error))
            assert(pad:GetComponent(BoxCollider).center == Vector3(-320, 0, 0))
            assert(2 == gesture:Register(pad, XGestureType.All, false, function(event)
                last = event
                note(names[event.type])
            end)))");
    }

    /// What was noted since the last call.
    std::string Heard() {
        return std::get<std::string>(RunLua("local all = table.concat(heard, ' ') heard = {} return all"));
    }

    Finger finger{*this};
    // A second touch with an index of its own, so that it can be down together with the first.
    Finger other{*this, 1};
};

TEST_F(TouchTest, TouchesBecomeGestures) {
    MakePad();
    constexpr Vector2 start(300, 300), inch(320, 0);
    // The last stretch of movement decides between Click and Slip, not the whole way: the fourth
    // case ends 1.3 inches from its start and still clicks, as its last move is 0.3 inch. After a
    // Hold, the same inch gives HoldOff instead. A press that starts outside the pad or on the
    // cover gives nothing, even if it moves onto the pad. A press with 5 as its second argument
    // gives ForceTouch in place of Down, and no Hold.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { finger.Press(start).MoveBy(inch * 0.3f).Lift(); }, "Down Move Click Up"},
        {[&] { finger.Press(start).MoveBy(inch * 2.f).Lift(); }, "Down Move Slip Up"},
        {[&] { finger.Press(start).Rest(20).MoveBy(inch).Lift(); }, "Down Hold Move HoldOff Up"},
        {[&] { finger.Press(start).MoveBy(inch).Rest(1).MoveBy(inch * 0.3f).Lift(); }, "Down Move Move Click Up"},
        {[&] { finger.Press({700, 300}).MoveBy(-inch).Lift(); }, ""},
        {[&] { finger.Click("Cover"); }, ""},
        {[&] { finger.Press(start, 5).Rest(20).Lift(); }, "ForceTouch Up"},
        {[&] { finger.Press(start, 5).MoveBy(inch).Lift(); }, "ForceTouch Slip Up"},
        {[&] { finger.Click(start); }, "Down Click Up"},
    };
    for (const auto& [touch, gestures] : cases) {
        touch();
        EXPECT_EQ(Heard(), gestures);
    }

    // With no density to turn pixels into inches, a fixed limit must apply. It lies between 60
    // pixels, which still click, and 70, which slip.
    DeviceProfile::Current().screenDensity = 0;
    finger.Press(start).MoveBy({60, 0}).Lift();
    finger.Press(start).MoveBy({70, 0}).Lift();
    EXPECT_EQ(Heard(), "Down Move Click Up Down Move Slip Up");

    // The cover blocked the pad in the cases above. Now the same click must give its three
    // gestures, Down, Click and Up, while the ray cast still names the cover.
    RunLua("gesture:CloseIgnore(true)");
    finger.Click("Cover");
    RunLua("assert(#heard == 3 and last.rayCast.name == 'Cover')");
}

TEST_F(TouchTest, TwoFingersPinchAndTheMouseHasItsOwnRoad) {
    MakePad();
    finger.Press({300, 300});
    // The gap between the fingers grows from 100 to 130 pixels, and flexDelta gives a tenth of
    // those 30.
    other.Press({400, 300}).MoveBy({30, 0});
    EXPECT_EQ(Heard(), "Down Down Move Flexible");
    RunLua("assert(last.flexDelta == 3)");
    other.Lift();
    finger.Lift();

    // With the component disabled, gestures can come only from the script's own calls to
    // UpdateMouse. The list is emptied first because lifting the two fingers has added words to
    // it.
    RunLua(
        "heard = {} gesture.enabled = false XLuaScript.AddLuaScript(pad.gameObject, { Update = function() "
        "gesture:UpdateMouse() end })");
    finger.Click({300, 300});
    finger.Press({300, 300}).Rest(10).Lift();
    EXPECT_EQ(Heard(), "Down Click Up Down Hold HoldOff Up");
}

TEST_F(TouchTest, AGestureCallbackMayDoAnything) {
    MakePad();
    // MakePad has used ids 1 and 2, so these handlers get 3 and 4. On Down, handler 2 notes the
    // word and handler 3 removes 4 before its turn, so error never runs. The Click handler added
    // meanwhile destroys the pad, which is why no Up follows.
    RunLua(R"(
        gesture:Register(pad, XGestureType.Down, false, function()
            gesture:UnRegister(4)
            gesture:Register(pad, XGestureType.Click, false, function() DestroyImmediate(pad.gameObject) end)
        end)
        gesture:Register(pad, XGestureType.All, false, error))");
    finger.Click({300, 300});
    EXPECT_EQ(Heard(), "Down Click");
}

TEST_F(TouchTest, TheJoystickFollowsOneFingerAndReportsItsDirection) {
    // Braces of the JSON are doubled because the text is a format string. The results go into the
    // outer format as arguments, so their braces are not read again.
    const auto child = [](std::string_view name, std::string_view component, int x = 0) {
        return fmt::format(
            R"({{"name": "{}", "transform": {{"class": "UiRect", "anchoredPosition": [{}, 0]}}, "components": [{}]}})",
            name, x, component);
    };
    const std::string_view circle = R"({"class": "CircleCollider2D", "radius": 50})";
    Make(fmt::format(R"({{"name": "Stick", "transform": {{"class": "UiRect"}}, "components": [{{"class": "XJoystick"}}],
                          "children": [{}, {}, {}, {}, {}]}})",
                     child("Circle0", ""), child("Circle1", circle), child("Circle3", circle),
                     child("BtnRight", "", 100), child("Back", R"({"class": "BoxCollider", "size": [500, 500, 0]})")));
    RunLua("SceneObject.Find('Stick'):GetComponent(XJoystick).dealCallback = note");
    const Vector2 centre = PointOf("Stick");
    const auto knob = [&] { return glm::round(PointOf("Circle0") - centre); };

    Vector2 at(-80, 0);
    finger.Press(centre + at);
    // Each step gives the finger's place, the knob's place and the direction reported, numbered as
    // on a keypad: 4 is left, 9 up and right, 5 the centre. The knob stays put until the finger
    // comes within the circle of radius 50. Its reach is 100, the distance of BtnRight, so (120,
    // 160), which is 200 long, is cut to (60, 80). At (0, -300) the finger is beyond the back
    // area's half height of 250, and the knob returns to the centre.
    const std::tuple<Vector2, Vector2, std::string> steps[] = {
        {{-70, 0}, {0, 0}, ""},        {{-20, 0}, {-20, 0}, ""},    {{-40, 10}, {-40, 10}, "4"},
        {{120, 160}, {60, 80}, "9"},   {{0, -200}, {0, -100}, "2"}, {{0, -300}, {0, 0}, "5"},
        {{-60, -60}, {-60, -60}, "1"},
    };
    for (const auto& [to, place, status] : steps) {
        // The steps hold places but MoveBy takes a difference, so the exchange gives the old place
        // while storing the new. The first step moves by 10, from -80 to -70.
        finger.MoveBy(to - std::exchange(at, to));
        EXPECT_THAT(knob(), IsNear(place));
        EXPECT_EQ(Heard(), status);
    }
    // While a second finger is down, lifting the first does not release the knob. It goes home and
    // reports 5 once both are up.
    other.Press({10, 10});
    finger.Lift();
    Step();
    EXPECT_THAT(knob(), IsNear(at));
    other.Lift();
    Step();
    EXPECT_THAT(knob(), IsNear(Vector2()));
    EXPECT_EQ(Heard(), "5");

    // Off centre, the back area asks for a rim point where there is none.
    UiRect::Of(ObjectAt("Back")).SetAnchoredPosition({-150, 0});
    finger.Press(centre + Vector2(30, 0));
    EXPECT_THAT(knob(), IsNear(Vector2(30, 0)));
}

TEST_F(TouchTest, AListenerHandsEventsToItsFirstModule) {
    Make(R"({"name": "Card", "transform": {"class": "UiRect"}, "components": [{"class": "UiImage"}]})");
    // A second Get with another table must return the same listener and keep the first module.
    // Each handler checks that it gets this module and the card, and Drag notes the distance
    // instead of its name.
    RunLua(R"(
        card, module = SceneObject.Find('Card'), {}
        listener = XUIEventTriggerListener.Get(card, module)
        assert(XUIEventTriggerListener.Get(card, {}) == listener and listener.luaModule == module)
        assert(not XUIEventTriggerListener.CompareCurrentDownSelectGameObject(card:GetInstanceID()))
        for _, name in ipairs({ 'Click', 'Down', 'Enter', 'Exit', 'Up', 'Select', 'BeginDrag', 'Drag', 'EndDrag' }) do
            listener['on' .. name] = function(mod, object, event)
                assert(mod == module and object == card)
                note(name == 'Drag' and event.delta.x or name)
            end
        end)");
    finger.Click("Card");
    EXPECT_EQ(Heard(), "Enter Select Down Up Click Exit");
    // The 80 pixels come as two moves of 40. The second takes the pointer off the card, so Exit
    // falls between them, yet the drag goes on. The Click at the end comes from the direct call
    // below, not from the drag.
    finger.Drag("Card", {80, 0}, 2);
    RunLua(R"(
        assert(XUIEventTriggerListener.CompareCurrentDownSelectGameObject(card:GetInstanceID()))
        listener:OnPointerClick(XUIEventTriggerListener.CreatePointerEvent()))");
    EXPECT_EQ(Heard(), "Enter Down BeginDrag 40 Exit 40 Up EndDrag Click");

    // An error leaves the handler: a script that called it sees it, and the event system logs it and goes on.
    RunLua(R"(
        listener.onDown = function() error('pressed wrong') end
        local ok, message = pcall(listener.OnPointerDown, listener, XUIEventTriggerListener.CreatePointerEvent())
        assert(not ok and message:find('pressed wrong', 1, true) and message:find('traceback', 1, true)))");
    // Only one that no script caught makes a headless run fail.
    EXPECT_EQ(Application::ExitStatus(), 0);
    // The failing handler replaced the one that noted Down, so that word is missing, but the later
    // events still arrive. One logged message is expected, because the error caught by pcall above
    // was not logged.
    finger.Click("Card");
    EXPECT_EQ(Heard(), "Enter Up Click Exit");
    EXPECT_EQ(CountLogged("pressed wrong"), 1);
    EXPECT_EQ(Application::ExitStatus(), 1);
}

}  // namespace
}  // namespace ringside
