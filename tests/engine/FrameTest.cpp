/*
 * Pins down the order of the steps within a frame. A hook of the engine writes the name of the
 * current step into a shared trace, and components, tweens and a coroutine then add their words to
 * it, so the finished text shows who ran, when and in which step. The steps are also compared with
 * the list in the architecture document, so code and document have to change together. A last test
 * shows what the order is for: a canvas placed from a camera that moved in the same frame.
 */
#include <regex>

#include "engine/core/Files.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/ValueTween.h"
#include "support/EngineTest.h"
#include "support/Finger.h"

namespace ringside {
namespace {

/// What happened, each with the step of the frame in which it did.
struct Trace {
    // The hook must set this before the callbacks of a step run, or their words carry the name of
    // the step before.
    std::string step;
    std::string text;

    void Add(std::string_view word) { text += fmt::format("{}@{} ", word, step); }
};

/// Notes each callback. In its first update it makes a sibling and destroys what it was told to.
class Recorder : public Component {
public:
    // Only the tag can be given in the JSON of a spawned object; the victim is set from C++.
    static void Describe(Class<Recorder>& c) { c.Base<Component>().Field("tag", &Recorder::tag); }

    std::string tag;
    Ref<SceneObject> victim;

private:
    void Note(std::string_view callback) { Service<Trace>().Add(fmt::format("{}.{}", tag, callback)); }

    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Update() override {
        Note("Update");
        if (!victim) return;
        // The exchange empties the victim, so this happens once. Destruction waits for its own
        // step, which is why the victim still gets its Update and LateUpdate in this frame.
        Destroy(std::exchange(victim, nullptr));
        SceneObject::Create("Made")->AddComponent<Recorder>()->tag = "made";
    }
};

Task<> WaitForNextFrameAndItsEnd() {
    co_await NextFrame();
    Service<Trace>().Add("routine");
    co_await EndOfFrame();
    Service<Trace>().Add("routine.EndOfFrame");
}

class FrameTest : public EngineTest {
protected:
    FrameTest() { RegisterClasses<Recorder>(); }

    Ref<Tween> NotingTween(TweenStep step, std::string word) {
        // The property reads a constant and drops what is written to it, so the only effect of the
        // tween is the word from its callback.
        const auto property = TweenProperty::Of<float>([] { return 0.f; }, [](float) {});
        Ref<Tween> tween = New<ValueTween>(property, ToComponents(1.f), 10.f);
        tween->SetStep(step, false);
        tween->SetCallback(TweenEvent::Update, [word] { Service<Trace>().Add(word); });
        return tween;
    }

    /// The steps that the frame section of the architecture document lists, in its order.
    static std::vector<std::string> DocumentedSteps() {
        const std::string document = Files::Read(Built("../../docs/architecture.md"));
        const size_t section = document.find("\n## The frame\n");
        // The search for the next heading starts one character on, so that it does not find this
        // heading again. If no heading follows, the section runs to the end of the document.
        const std::string frame = document.substr(section, document.find("\n## ", section + 1) - section);
        std::vector<std::string> steps;
        const std::regex item(R"(\n\d+\. `(\w+)`)");
        for (std::sregex_iterator it(frame.begin(), frame.end(), item), end; it != end; ++it) steps.push_back((*it)[1]);
        return steps;
    }
};

TEST_F(FrameTest, OneFrameRunsItsStepsInTheDocumentedOrder) {
    const Ref<SceneObject> object = Spawn(R"({"components": [{"class": "Recorder", "tag": "a"}]})");
    object->GetComponent<Recorder>()->victim = Spawn(R"({"components": [{"class": "Recorder", "tag": "victim"}]})");
    const Ref<Tween> tweens[] = {NotingTween(TweenStep::Normal, "tween"), NotingTween(TweenStep::Late, "lateTween"),
                                 NotingTween(TweenStep::Fixed, "fixedTween")};
    const Task<> routine = WaitForNextFrameAndItsEnd();

    std::vector<std::string> steps;
    // Called as each step begins, and still in place for the second frame below, which fills the
    // same list.
    GetEngine().onStep = [&](FrameStep step) {
        Service<Trace>().step = EnumName(step);
        steps.push_back(EnumName(step));
    };
    Step();

    // A frame of 1/30 s holds one physics step of 0.02 s.
    EXPECT_EQ(Service<Trace>().text,
              "a.Start@Start victim.Start@Start a.FixedUpdate@FixedUpdate victim.FixedUpdate@FixedUpdate "
              "fixedTween@FixedTweens a.Update@Update victim.Update@Update routine@Routines tween@Tweens "
              "made.Start@LateStart a.LateUpdate@LateUpdate victim.LateUpdate@LateUpdate made.LateUpdate@LateUpdate "
              "lateTween@LateTweens routine.EndOfFrame@EndOfFrame victim.OnDestroy@Destruction ");
    EXPECT_TRUE(routine.IsDone());
    EXPECT_EQ(steps, DocumentedSteps());

    // Every physics step takes the physics steps of the frame again.
    Service<Trace>().text.clear();
    steps.clear();
    // The first frame left 0.0333 - 0.02 = 0.0133 s over. With another 0.0333 s that makes 0.0467
    // s, enough for two physics steps.
    Step();
    const auto fixedUpdate = std::ranges::find(steps, "FixedUpdate");
    const std::vector<std::string> physics = {"FixedUpdate", "FixedTweens", "Contacts"};
    // Two rounds of three steps have to fit, or the comparisons below would read past the end.
    // This also stops the test when no FixedUpdate is found.
    ASSERT_GE(std::distance(fixedUpdate, steps.end()), 6);
    EXPECT_TRUE(std::equal(physics.begin(), physics.end(), fixedUpdate));
    EXPECT_TRUE(std::equal(physics.begin(), physics.end(), fixedUpdate + 3));
}

TEST_F(FrameTest, ACanvasOnTheRiggedCameraIsPlacedFromThisFramesCamera) {
    Spawn(R"({"name": "Stage", "children": [
        {"name": "Camera", "components": [{"class": "Camera", "isMain": true}]},
        {"name": "Rig", "components": [{"class": "VirtualCamera"}]},
        {"name": "Canvas", "transform": {"class": "UiRect"},
         "components": [{"class": "Canvas", "worldCamera": "@Camera", "planeDistance": 10}]}]})");
    Step();
    ObjectAt("Stage/Rig").GetTransform().SetPosition({5, 2, 0});
    // Within this one frame the rig has to move the camera before the canvas is placed 10 in front
    // of it. In the other order the canvas would still lie where the camera was a frame ago.
    Step();
    EXPECT_THAT(ObjectAt("Stage/Camera").GetTransform().GetPosition(), IsNear(Vector3(5, 2, 0)));
    EXPECT_THAT(ObjectAt("Stage/Canvas").GetTransform().GetPosition(), IsNear(Vector3(5, 2, 10)));
}

}  // namespace
}  // namespace ringside
