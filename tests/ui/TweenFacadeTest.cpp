/*
 * Checks the tween functions of XStaticSkeltow from Lua, as game scripts call them. Run builds a
 * new target and then runs a test's script in the same chunk, so the script can use the target's
 * globals directly. The tests then step the engine, 30 steps to a second, and look at the values
 * the tweens have written. Globals outlive a chunk, which lets later chunks examine tweens started
 * by an earlier one.
 */
#include "support/EngineTest.h"
#include "support/Finger.h"

namespace ringside {
namespace {

class TweenFacadeTest : public EngineTest {
protected:
    /// Runs `script` with a fresh rectangle `rect` at (10, 0), which carries `text`, `image`, `group` and `camera`.
    void Run(std::string_view script) {
        // The target of the run before is destroyed first, so its components cannot mix with the
        // new ones. The function near turns plain numbers into vectors and takes a missing z as 0.
        // It compares the squared distance with 1e-4, so values may differ by almost 0.01. The
        // script is a format argument, so its own braces need no doubling.
        RunLua(fmt::format(R"(
            T, V = XStaticSkeltow, Vector3
            if object then DestroyImmediate(object) end
            object = SceneObject('Target', UiRect)
            rect = object.transform
            rect.localPosition = V(10, 0, 0)
            text, image, group = object:AddComponent(UiText), object:AddComponent(UiImage), object:AddComponent(UiGroup)
            camera = object:AddComponent(Camera)
            function near(a, b)
                if type(a) == 'number' then a, b = V(a, 0, 0), V(b, 0, 0) end
                local dx, dy, dz = a.x - b.x, a.y - b.y, (a.z or 0) - (b.z or 0)
                assert(dx * dx + dy * dy + dz * dz < 1e-4, tostring(a))
            end
            {})",
                           script));
    }
};

TEST_F(TweenFacadeTest, EachKindOfTweenIsRightHalfwayAndAtItsEnd) {
    // The value is a Lua expression that is read twice, after half the running time and at its
    // end, and compared with the other two expressions.
    struct Case {
        std::string_view tween, value, halfway, end;
    };
    // The target starts at x = 10. A relative 4 therefore ends at 14, while From(true) starts at
    // 14 and comes back to 10. With snapping, 2.6 is 1.3 halfway, shown as 1, and ends as 3. Speed
    // 20 covers the 20 units to 30 in one second. Fast rotation to 270 takes the short way through
    // 315, while FastBeyond360 turns the full 450 and passes 225. Blendable moves of 2 and 4 add
    // up to 16.
    const Case cases[] = {
        {"T.DOMove(rect, V(20, 4, 0), 1, false)", "rect.position", "V(15, 2, 0)", "V(20, 4, 0)"},
        {"T.DOMoveY(rect, 2.6, 1, true)", "rect.position", "V(10, 1, 0)", "V(10, 3, 0)"},
        {"T.DOLocalMoveX(rect, 4, 1, false):SetRelative(true)", "rect.position.x", "12", "14"},
        {"T.DOAnchorPosX(rect, 4, 1, false):From(true)", "rect.anchoredPosition.x", "12", "10"},
        {"T.DOMoveX(rect, 30, 20, false):SetSpeedBased(true)", "rect.position.x", "20", "30"},
        {"T.DOMoveX(rect, 0, 9, false):ChangeValues(2, 0):ChangeEndValue(4, 1, false)", "rect.position.x", "3", "4"},
        {"T.DOJump(rect, V(20, 0, 0), 3, 1, 1, false):From(true)", "rect.position", "V(15, 3, 0)", "V(20, 0, 0)"},
        {"T.DORotate(rect, V(0, 0, 270), 1, XRotateMode.Fast)", "rect.eulerAngles.z", "315", "270"},
        {"T.DORotate(rect, V(0, 0, 450), 1, XRotateMode.FastBeyond360)", "rect.eulerAngles.z", "225", "90"},
        {"T.DOLocalRotate(rect, V(0, 400, 0), 1, XRotateMode.LocalAxisAdd)", "rect.eulerAngles.y", "200", "40"},
        {"T.DOLookAt(rect, V(20, 50, 0), 1, XAxisConstraint.Y, V(0, 1, 0))", "rect.eulerAngles", "V(0, 45, 0)",
         "V(0, 90, 0)"},
        {"T.DOScale(rect, 3, 1)", "rect.localScale", "V(2, 2, 2)", "V(3, 3, 3)"},
        {"T.DOPunchScale(rect, V(1, 0, 0), 1, 3, 0.5)", "rect.localScale.x", "0.75", "1"},
        {"T.Sequence():Append(T.DOBlendableMoveBy(rect, V(2, 0, 0), 1, false):SetEase(1))"
         ":Join(T.DOBlendableMoveBy(rect, V(4, 0, 0), 1, false):SetEase(1))",
         "rect.position.x", "13", "16"},
        {"T.DOLocalPath(rect, { V(11, 0, 0), V(11, 3, 0) }, 1)", "rect.position + V(0, 0, rect.eulerAngles.z)",
         "V(11, 1, 90)", "V(11, 3, 90)"},
        {"T.DOLocalPath(rect, { V(20, 0, 0), V(10, 4, 0), V(20, 4, 0) }, 1, XPathType.CubicBezier, 0)", "rect.position",
         "V(15, 3, 0)", "V(20, 0, 0)"},
        {"T.DOColor(text, Color(0, 1, 1), 1)", "text.color.r", "0.5", "0"},
        {"T.DOBlendableColor(text, Color(0, 1, 1), 1)", "text.color.r", "0.5", "0"},
        {"T.DOColor(camera, Color(1, 0, 0), 1)", "camera.backgroundColor.r", "0.5", "1"},
        {"T.DOFade(group, 0, 1)", "group.alpha", "0.5", "0"},
        {"T.DOFade(image, 0, 1)", "image.color.a + image.color.r", "1.5", "1"},
        {"T.DOFillAmount(image, 0.5, 1)", "image.fillAmount", "0.75", "0.5"},
        {"T.To(function(to) value = to end, 2, 4, 1)", "value", "3", "4"},
        {"T.ToArray(function() return V(0, 0, 0) end, function(to) value = to.x end, { V(4, 0, 0), V(1, 0, 0) }, { "
         "0.25, 0.75 })",
         "value", "3", "1"},
    };
    // Paths run at an even speed: the one through (11, 0) to (11, 3) is 4 long, so halfway it
    // stands 2 along, at (11, 1). The Bezier path takes its end point first and then two control
    // points. ToArray reaches 4 after 0.25 seconds and has done a third of the way from 4 to 1 by
    // half time, which gives 3.
    for (const auto& [tween, value, halfway, end] : cases) {
        SCOPED_TRACE(tween);
        // Linear easing makes half the time half the way. The suffix is added to the text, so each
        // tween entry must be an expression that yields a tween.
        Run(fmt::format("tween = {}:SetEase(XEase.Linear)", tween));
        Step(15);
        RunLua(fmt::format("near({}, {}) assert(tween:IsPlaying())", value, halfway));
        Step(15);
        // A tween that has finished must no longer be active, besides having left its exact end
        // value.
        RunLua(fmt::format("near({}, {}) assert(not tween:IsActive())", value, end));
    }
}

TEST_F(TweenFacadeTest, TypesTextReportsWaypointsAndShakesInPlace) {
    // By half time two of the four characters are typed. The other two show as #, and the tags
    // stay whole. The walk of two loops takes 0.4 seconds and passes waypoints 0, 1, 2 and back to
    // 0. The shake lasts 0.5 seconds, so by then the target must be back in place, having strayed
    // no more than its strength of 5.
    Run(R"(
        T.DOText(text, '<b>一二</b>三<b>四</b>', 1, true, XScrambleMode.Custom, '#'):SetEase(XEase.Linear)
        reached, farthest = '', 0
        T.DOLocalPath(SceneObject('Walker', UiRect).transform, { V(1, 0, 0), V(1, 9, 0) }, 0.2, XPathType.CatmullRom)
            :SetLoops(2, XLoopType.Yoyo):OnWaypointChange(function(index) reached = reached .. index end)
        T.DOShakeAnchorPos(rect, 0.5, 5, 20, 90, false):OnUpdate(function()
            farthest = math.max(farthest, math.abs(rect.position.x - 10), math.abs(rect.position.y))
        end))");
    Step(15);
    EXPECT_EQ(RunLua("return text.text"), Value("<b>一二</b>#<b>#</b>"));
    EXPECT_EQ(RunLua("return reached"), Value("01210"));
    RunLua("near(rect.position, V(10, 0, 0)) assert(farthest > 1 and farthest <= 5)");
}

TEST_F(TweenFacadeTest, OnlyIndependentTweensRunWhileTimeStands) {
    // Both fades last 0.1 seconds, which is three steps. With the time scale at 0, only the one
    // marked as independent may reach its end.
    Run("Time.timeScale = 0 T.DOFade(group, 0, 0.1):SetUpdate(XUpdateType.Late, true) T.DOFade(image, 0, 0.1)");
    Step(3);
    RunLua("assert(group.alpha == 0 and image.color.a == 1)");
}

TEST_F(TweenFacadeTest, WrongTargetsGiveNilAndBrokenCallbacksEndTheirTween) {
    // A wrong target gives nil, while an empty tween or sequence raises an error. The path
    // restarts itself from within its own waypoint callback, which must not upset the update. To
    // accepts a missing setter and keeps running, but Punch without one logs a message and ends.
    Run(R"(
        assert(not T.DOMove(nil, V(0, 0, 0), 1, false) and not T.DOMove(camera, V(0, 0, 0), 1, false))
        assert(not T.DOColor(object, Color(0, 0, 0), 1) and not T.DOFillAmount(text, 1, 1) and not T.DOFade(7, 1, 1))
        assert(not T.DOShakePosition(rect, 1, V(1, 1, 1), 10, 90))
        assert(not T.DOLocalPath(SceneObject('Plain').transform, {}, 1))
        assert(select(2, pcall(XTween, nil)):find('Tween is null'))
        assert(not pcall(XTween().Play, XTween()) and not pcall(XSequence().Append, XSequence(), nil))

        path = T.DOLocalPath(rect, { V(1, 0, 0), V(2, 0, 0) }, 0.1):OnWaypointChange(function(index)
            if index == 1 then path:Restart(false) end
        end)
        quiet = T.To(nil, 0, 1, 2):OnComplete(nil)
        broken = { T.To(function() error('bad setter') end, 0, 1, 2),
                   T.Punch(function() return V(0, 0, 0) end, nil, V(1, 0, 0), 2, 5, 1) })");
    Step(5);
    // One message after five steps shows that the tween ended at its first error instead of
    // failing again in each step.
    EXPECT_EQ(CountLogged("bad setter"), 1);
    EXPECT_EQ(CountLogged("no setter"), 1);
    // Restarting a tween that has already ended must not raise an error.
    RunLua(
        "assert(quiet:IsPlaying() and not broken[1]:IsActive() and not broken[2]:IsActive()) broken[1]:Restart(true)");
}

}  // namespace
}  // namespace ringside
