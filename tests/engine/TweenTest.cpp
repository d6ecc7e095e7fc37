/*
 * Runs tweens and sequences on a plain float or a scene object and checks values, events and
 * lifetimes after a known number of frames of 1/30 s. The fixture holds the float that tweens read
 * and write and a string to which callbacks add words, so the order of events can be compared as
 * text. A Ref to a tween turns false once the tween is killed, and the tests use that to see
 * whether it has ended.
 */
#include "engine/tween/Sequence.h"
#include "engine/tween/ValueTween.h"
#include "support/EngineTest.h"

namespace ringside {
namespace {

class TweenTest : public EngineTest {
protected:
    /// Takes `value` to `end` at an even pace.
    Ref<Tween> Linear(float end, float duration) {
        // The tween reaches the fixture's value through these two functions, so several tweens
        // made here in one test write the same float.
        const auto property = TweenProperty::Of<float>([this] { return value; }, [this](float to) { value = to; });
        Ref<Tween> tween = New<ValueTween>(property, ToComponents(end), duration);
        tween->SetEase(Ease::Linear);
        return tween;
    }

    Action Note(std::string word) {
        // The word is copied into the action, which may run long after this call. The trailing
        // space separates the words, so expected strings end in one too.
        return [this, word] { heard += word + ' '; };
    }

    float value = 0;
    std::string heard;
};

TEST(EaseTest, CurvesHaveTheirKnownValuesAndNoJumps) {
    // The values follow from the curves' formulas, such as 1 - 0.7 * 0.7 = 0.51 for OutQuad and 4
    // * 0.027 = 0.108 for InOutCubic.
    const std::pair<Ease, float> atThreeTenths[] = {
        {Ease::Linear, 0.3f},       {Ease::InSine, 0.109f},    {Ease::OutQuad, 0.51f},      {Ease::InOutCubic, 0.108f},
        {Ease::OutExpo, 0.875f},    {Ease::InCirc, 0.046f},    {Ease::OutElastic, 0.875f},  {Ease::OutBack, 0.907f},
        {Ease::OutBounce, 0.6806f}, {Ease::InBounce, 0.0694f}, {Ease::InOutQuint, 0.0389f}, {Ease::Blink, 0.9f},
    };
    for (const auto& [ease, value] : atThreeTenths) EXPECT_NEAR(Evaluate(ease, 0.3f), value, 1e-3) << EnumName(ease);

    // Walking the enum's own entries brings a newly added ease under this check without a change
    // here. The bound of 0.04 leaves room for steep but unbroken curves: the last 1/2000 of InCirc
    // alone rises by about 0.032.
    for (const auto& [name, number] : EnumOf<Ease>().GetEntries()) {
        const auto at = [&](int i) { return Evaluate(static_cast<Ease>(number), static_cast<float>(i) / 2000); };
        for (int i = 0; i < 2000; ++i) ASSERT_NEAR(at(i), at(i + 1), 0.04) << name << ' ' << i;
    }
}

TEST_F(TweenTest, LoopsFollowTheirType) {
    // A loop lasts three frames, so the fourth is a third of the way into the second loop. Restart
    // is then at 1, Yoyo is on its way back from 3 at 2, and Incremental has added 1 to the 3 of
    // its first loop.
    const std::tuple<LoopType, float, float> cases[] = {
        {LoopType::Restart, 1, 3}, {LoopType::Yoyo, 2, 0}, {LoopType::Incremental, 4, 6}};
    for (const auto& [type, inSecondLoop, atEnd] : cases) {
        // The tween starts from whatever value holds, so what the previous case left there has to
        // go.
        value = 0;
        const Ref<Tween> tween = Linear(3, 0.1f);
        tween->SetLoops(2, type);
        Step(4);
        EXPECT_NEAR(value, inSecondLoop, 1e-3);
        Step(2);
        EXPECT_EQ(value, atEnd);
        // Without SetAutoKill(false) a tween is killed when it completes.
        EXPECT_FALSE(tween);
    }
}

TEST_F(TweenTest, EventsComeInOrderThereAndBack) {
    const Ref<Tween> tween = Linear(1, 2 / 30.f);
    // Each event notes its own name, so an event that comes unasked shows up in the string as
    // well.
    for (const auto& [name, event] : EnumOf<TweenEvent>().GetEntries()) {
        tween->SetCallback(static_cast<TweenEvent>(event), Note(std::string(name)));
    }
    tween->SetDelay(0.1f);
    // The tween must outlive its completion to be played backwards below.
    tween->SetAutoKill(false);
    // The delay takes three frames, so two pass in silence. It ends right on a frame, and the
    // pattern below accepts two or three updates.
    Step(2);
    EXPECT_EQ(heard, "");
    Step(9);
    EXPECT_THAT(heard, testing::MatchesRegex("Start Play (Update ){2,3}StepComplete Complete Pause "));

    heard.clear();
    // Played backwards, the tween ends with Rewind where it ended with Complete before, and Start
    // does not come again.
    tween->Play(true);
    Step(9);
    tween->Kill(false);
    // A killed tween ignores this: no event follows the Kill, and the value stays at 0.
    tween->Restart(true);
    EXPECT_EQ(heard, "Play Update Update Rewind Pause Kill ");
    EXPECT_EQ(value, 0);
}

TEST_F(TweenTest, ASequenceLoopsItsTweensAndCallbacksAndRewindsThem) {
    // One loop lasts nine frames: three to reach 3, three of waiting, three to reach 9. The tween
    // of no duration then sets 10 at the same moment as the last callback.
    const Ref<Sequence> sequence = New<Sequence>();
    sequence->AppendCallback(Note("begin"));
    sequence->Append(*Linear(3, 0.1f));
    sequence->AppendInterval(0.1f);
    sequence->Append(*Linear(9, 0.1f));
    sequence->Append(*Linear(10, 0));
    sequence->AppendCallback(Note("end"));
    sequence->SetLoops(2, LoopType::Restart);
    sequence->SetAutoKill(false);

    // The second tween starts from the 3 that the first one left, not from the value at the time
    // it was appended; hence steps of 2 up to 9.
    for (const float expected : {1, 2, 3, 3, 3, 3, 5, 7}) {
        Step();
        EXPECT_NEAR(value, expected, 1e-3);
    }
    // The ninth frame ends the first loop and the tenth is the first of the second, which starts
    // again from 0 and so shows 1.
    Step(2);
    EXPECT_NEAR(value, 1, 1e-3);
    Step(8);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(heard, "begin end begin end ");

    // Neither the rewind nor the jump to the end calls the callbacks again, though both move the
    // value.
    sequence->Rewind(true);
    EXPECT_EQ(value, 0);
    sequence->Complete();
    EXPECT_EQ(value, 10);
    EXPECT_EQ(heard, "begin end begin end ");
}

TEST_F(TweenTest, CallbacksMayRestartKillAndRecurse) {
    const Ref<Tween> again = Linear(1, 0.1f);
    // The restart happens inside the completion that would otherwise kill the tween, and it must
    // win: ten frames cover several rounds of three.
    again->SetCallback(TweenEvent::Complete, [&] { again->Restart(false); });
    const Ref<Tween> endless = Linear(1, 0);
    endless->SetLoops(-1, LoopType::Yoyo);
    // Goto brings about another update from within the update, on a tween with no duration and
    // endless loops. The test passes only if this comes to an end.
    endless->SetCallback(TweenEvent::Update, [&] { endless->Goto(1, true); });
    const Ref<Sequence> sequence = New<Sequence>();
    // The callback kills the sequence that is running it, so the next callback, due at the same
    // moment, must not follow.
    sequence->AppendCallback([&] { sequence->Kill(false); });
    sequence->AppendCallback(Note("too late"));

    Step(10);
    EXPECT_TRUE(again->IsPlaying());
    EXPECT_FALSE(sequence);
    EXPECT_EQ(heard, "");
}

TEST_F(TweenTest, CallbacksAndIdsCopyAndACallbackMayReplaceOrKillItsOwnTween) {
    const Ref<Tween> model = Linear(1, 0.1f);
    model->SetId(Value("model"));
    model->SetCallback(TweenEvent::Start, Note("start"));
    model->SetCallback(TweenEvent::Complete, Note("complete"));
    const Ref<Tween> copy = Linear(1, 0.1f);
    copy->CopySettings(*model);
    const Ref<Tween> plain = Linear(1, 0.1f);
    const Ref<Tween> cleared = Linear(1, 0.1f);
    cleared->SetCallback(TweenEvent::Start, Note("never"));
    // Copying takes over the absence of a callback too: the Start callback set just before is
    // gone, and "never" is not heard.
    cleared->CopySettings(*plain);
    // With the model dead before the first frame, the words "start" and "complete" can only come
    // from the copy.
    model->Kill(false);
    SetGlobal("copy", copy);
    SetGlobal("plain", plain);
    EXPECT_EQ(RunLua("return copy.id"), Value("model"));
    EXPECT_EQ(RunLua("return plain.id"), Value());

    const Ref<Tween> replacing = Linear(1, 0.1f);
    replacing->SetCallback(TweenEvent::Update, [&] {
        // This replaces the callback that is running, which still uses its captures in the next
        // line. The new one is first heard in the next frame.
        replacing->SetCallback(TweenEvent::Update, Note("replaced"));
        heard += "first ";
    });
    const Ref<Tween> killing = Linear(1, 0.1f);
    killing->SetCallback(TweenEvent::Update, [&] { killing->Kill(false); });
    killing->SetCallback(TweenEvent::Kill, Note("killed"));

    Step(5);
    // The tweens run in the order they were made. The first frame gives "start first killed", the
    // second "replaced", and the third completes the copy before the last "replaced".
    EXPECT_EQ(heard, "start first killed replaced complete replaced ");
    EXPECT_FALSE(killing);
}

TEST_F(TweenTest, ASequenceSaysWhyItRefusesATween) {
    const Ref<Tween> started = Linear(1, 1);
    const Ref<Sequence> other = New<Sequence>();
    const Ref<Tween> inOther = Linear(1, 1);
    other->Append(*inOther);
    const Ref<Sequence> running = New<Sequence>();
    running->AppendInterval(1);
    // One frame makes the first tween a started one and the last sequence a running one. What the
    // table below creates has not been stepped yet.
    Step();

    const std::tuple<Ref<Sequence>, Ref<Tween>, const char*> cases[] = {
        {New<Sequence>(), started, "the tween has already started"},
        {New<Sequence>(), inOther, "the tween is already in another sequence"},
        {running, Linear(1, 1), "it is already running"},
    };
    for (const auto& [sequence, tween, reason] : cases) {
        // A refused tween must leave the duration as it was and log its reason once.
        const float before = sequence->GetDuration(false);
        sequence->Append(*tween);
        EXPECT_EQ(sequence->GetDuration(false), before) << reason;
        EXPECT_EQ(CountLogged(reason), 1);
    }
    running->AppendCallback(Note("late"));
    EXPECT_TRUE(Logged("it is already running"));
}

TEST_F(TweenTest, EndsWithoutEventsWhenItsTargetIsDestroyed) {
    const Ref<SceneObject> object = SceneObject::Create("Target");
    // Each call makes a new tween of the same object's position, since one tween cannot serve both
    // alone and in a sequence.
    const auto move = [&] {
        return New<ValueTween>(
            TweenProperty::Of(object->GetTransform(), &Transform::GetPosition, &Transform::SetPosition), Vector4(1), 1);
    };
    const Ref<Tween> paused = move();
    paused->Pause();
    paused->SetCallback(TweenEvent::Kill, Note("kill"));
    const Ref<Sequence> sequence = New<Sequence>();
    sequence->Append(*move());
    sequence->SetLoops(-1, LoopType::Yoyo);
    // Reading its start destroys its target.
    const Ref<SceneObject> doomed = SceneObject::Create("Doomed");
    // The target dies between the reading of the start and the first write, so the setter must not
    // run and the Start event must not come.
    const TweenProperty destroying{doomed->GetTransform(), 1,
                                   [&]() -> std::optional<Vector4> {
                                       DestroyImmediate(doomed);
                                       return Vector4();
                                   },
                                   [&](const Vector4&) {
                                       heard += "set ";
                                       return true;
                                   }};
    const Ref<Tween> early = New<ValueTween>(destroying, Vector4(1), 1);
    early->SetCallback(TweenEvent::Start, Note("start"));

    Step();
    DestroyImmediate(object);
    // A paused tween and an endless sequence would both stay forever; the frame after the
    // destruction ends them, and without the Kill event.
    Step();
    EXPECT_FALSE(paused);
    EXPECT_FALSE(sequence);
    EXPECT_FALSE(early);
    EXPECT_EQ(heard, "");
}

}  // namespace
}  // namespace ringside
