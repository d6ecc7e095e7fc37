#include "engine/assets/Assets.h"
#include "engine/core/Checked.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace ringside {
namespace {

class Note : public Object {
public:
    static void Describe(Class<Note>& c) { c.Field("text", &Note::text); }
    std::string text;
};

struct Calls {
    std::string trace;
};

class Probe : public Component {
public:
    static void Describe(Class<Probe>& c) {
        c.Base<Component>()
            .Field("tag", &Probe::tag)
            .Field("others", &Probe::others)
            .Field("note", &Probe::note)
            .Field("asset", &Probe::asset)
            .Field("onCall", &Probe::onCall)
            .Field("buddy", &Probe::buddy, Access::ScriptOnly)
            .Receiver("Ring", [](Probe& self) { self.Called("Ring"); });
    }

    std::string tag;
    std::vector<Ref<Probe>> others;
    Ref<Note> note;
    Ref<Object> asset;
    Delegate<void(std::string)> onCall;
    Ref<Probe> buddy;

private:
    void Called(const std::string& name) {
        Service<Calls>().trace += fmt::format("{}.{} ", tag, name);
        onCall(name);
    }
    void Awake() override { Called("Awake"); }
    void OnEnable() override { Called("OnEnable"); }
    void Start() override { Called("Start"); }
    void FixedUpdate() override { Called("FixedUpdate"); }
    void Update() override { Called("Update"); }
    void LateUpdate() override { Called("LateUpdate"); }
    void OnDisable() override { Called("OnDisable"); }
    void OnDestroy() override { Called("OnDestroy"); }
};

/// Keeps parts of a tree, as fighters and effects keep their own, in members that only `Holds` declares.
class Grip : public Component {
public:
    static void Describe(Class<Grip>& c) { c.Base<Component>().Holds(&Grip::parts, &Grip::part); }

    std::vector<Ref<Object>> parts;
    std::optional<Ref<SceneObject>> part;
};

/// Names its parts a second time, a slip that counts each reference twice.
class SlipGrip : public Grip {
public:
    static void Describe(Class<SlipGrip>& c) { c.Base<Grip>().Holds(&SlipGrip::parts); }
};

constexpr std::string_view family = R"({
    "components": [{"class": "Probe", "tag": "a", "others": ["@Child"], "note": {"text": "own"}}],
    "children": [{"name": "Child", "components": [{"class": "Probe", "tag": "b", "others": ["@"]}]}]})";

class SceneTest : public EngineTest {
protected:
    SceneTest() { RegisterClasses<Probe, Grip, SlipGrip>(); }
    static std::string Trace() { return std::exchange(Service<Calls>().trace, ""); }
};

TEST_F(SceneTest, ComponentsGetTheirCallbacksInOrder) {
    const Ref<SceneObject> object = Spawn(family);
    EXPECT_EQ(Trace(), "a.Awake a.OnEnable b.Awake b.OnEnable ");
    object->GetTransform().Find("Child")->GetSceneObject().SetActive(false);
    Step();
    EXPECT_EQ(Trace(), "b.OnDisable a.Start a.FixedUpdate a.Update a.LateUpdate ");

    object->GetComponent<Probe>()->Invoke("Ring", 0.03f);
    Destroy(object);
    EXPECT_TRUE(object);
    Step();
    EXPECT_EQ(Trace(), "a.FixedUpdate a.FixedUpdate a.Update a.Ring a.LateUpdate a.OnDisable a.OnDestroy b.OnDestroy ");
    EXPECT_FALSE(object);
}

TEST_F(SceneTest, AnyCallbackMayDestroyAnythingOrFail) {
    for (const std::string moment : {"Awake", "OnEnable", "Start", "Update", "OnDisable", "OnDestroy"}) {
        for (const bool fromChild : {false, true}) {
            SCOPED_TRACE(moment);
            const Ref<SceneObject> root = InstantiateInactive(*Template(family));
            const auto probes = root->GetComponentsInChildren<Probe>(true);
            probes[fromChild]->onCall = [=](const std::string& name) {
                if (name != moment) return;
                DestroyImmediate(root);
                throw Error("and failed");
            };
            root->SetActive(true);
            Step();
            DestroyImmediate(probes[1] ? Ref(probes[1]->GetSceneObject()) : nullptr);
            DestroyImmediate(root);

            EXPECT_FALSE(probes[0] || probes[1]);
            EXPECT_EQ(CountLogged("and failed"), 1);
            Trace();
            Step();
            EXPECT_EQ(Trace(), "");
        }
    }
}

TEST_F(SceneTest, ADestroyedComponentAnswersFromItsFieldsButHoldsNothing) {
    const auto probe = Spawn(family)->GetComponent<Probe>();
    const Ref<Transform> transform = probe->GetTransform();
    DestroyImmediate(transform);
    EXPECT_EQ(probe->tag, "a");
    EXPECT_TRUE(probe->others.empty());
    EXPECT_THAT([&] { probe->GetTransform(); }, FailsWith("Probe has been destroyed"));
    EXPECT_THAT([&] { transform->GetPosition(); }, FailsWith("has been destroyed"));
    EXPECT_THAT([&] { probe->note->text.clear(); }, FailsWith("a reference to Note is missing"));
}

TEST_F(SceneTest, ACopyRefersToItsOwnMembersSharesAssetsAndOwnsItsRecords) {
    const Ref<SceneObject> original = Spawn(family);
    const auto before = original->GetComponent<Probe>();
    before->asset = New<TextAsset>();
    const auto outsider = Spawn(family)->GetComponent<Probe>();
    before->others.push_back(outsider);

    const auto copies = Instantiate(original, original->GetTransform())->GetComponentsInChildren<Probe>();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_THAT(copies[0]->others, testing::ElementsAre(copies[1], outsider));
    EXPECT_EQ(copies[1]->others[0], copies[0]);
    EXPECT_EQ(copies[0]->asset, before->asset);
    EXPECT_NE(copies[0]->note, before->note);
    EXPECT_EQ(copies[0]->note->text, "own");
}

TEST_F(SceneTest, WorldPosesSurviveReparentingUnderAMirror) {
    Transform& parent = SceneObject::Create("Parent")->GetTransform();
    parent.SetLocalPosition({1, 0, 0});
    parent.SetLocalScale({-2, 2, 2});
    Transform& child = SceneObject::Create("Child")->GetTransform();
    child.SetParent(parent, false);
    child.SetLocalPosition({1, 1, 0});
    child.SetLocalEulerAngles({0, 0, 60});

    EXPECT_THAT(child.GetPosition(), IsNear(Vector3(-1, 2, 0)));
    EXPECT_THAT(child.GetWorldScale(), IsNear(Vector3(-2, 2, 2)));
    const Vector3 corner = child.TransformPoint({1, 2, 3});
    EXPECT_THAT(child.InverseTransformPoint(corner), IsNear(Vector3(1, 2, 3)));

    EXPECT_THAT([&] { parent.SetParent(child); }, FailsWith("cannot go under itself"));
    child.SetParent(nullptr);
    EXPECT_THAT(child.TransformPoint({1, 2, 3}), IsNear(corner));
    child.SetParent(parent);
    EXPECT_THAT(child.GetLocalEulerAngles(), IsNear(Vector3(0, 0, 60)));
    parent.SetLocalPosition({});
    EXPECT_THAT(child.TransformPoint({1, 2, 3}), IsNear(corner - Vector3(1, 0, 0)));
}

TEST_F(SceneTest, EulerAnglesApplyZThenXThenYInCppAndInLua) {
    EXPECT_THAT(FromEuler({0, 90, 0}) * Vector3(0, 0, 1), IsNear(Vector3(1, 0, 0)));
    EXPECT_THAT(FromEuler({90, 0, 90}) * Vector3(1, 0, 0), IsNear(Vector3(0, 0, 1)));
    for (const Vector3& angles : {Vector3(10, 200, 350), Vector3(90, 30, 0), Vector3(300, 0, 45)}) {
        EXPECT_THAT(ToEuler(FromEuler(angles)), IsNear(angles));
    }
    EXPECT_THAT(std::get<Vector3>(RunLua("return Quaternion.Euler(10, 20, 30) * Vector3(1, 2, 3)")),
                IsNear(FromEuler({10, 20, 30}) * Vector3(1, 2, 3)));
}

TEST_F(SceneTest, ALoadReplacesAllButTheKeptRootsAndWakesTheNewOnesTogether) {
    WriteResource("Scenes/Ring.json", R"({"class": "Scene", "children": [
        {"name": "A", "components": [{"class": "Probe", "tag": "a", "others": ["@B/C"]}]},
        {"name": "B", "children": [{"name": "C", "components": [{"class": "Probe", "tag": "c"}]}]}]})");
    const Ref<SceneObject> passing = SceneObject::Create("Passing");
    const Ref<SceneObject> kept = SceneObject::Create("Kept");
    kept->KeepAcrossScenes();

    ASSERT_TRUE(Assets::LoadScene("ring"));
    EXPECT_TRUE(kept && !passing);
    EXPECT_EQ(Service<Scene>().GetName(), "Ring");
    EXPECT_EQ(SceneObject::Find("/A")->GetComponent<Probe>()->others[0], SceneObject::Find("C")->GetComponent<Probe>());
    EXPECT_FALSE(SceneObject::Find("/C"));

    EXPECT_FALSE(Assets::LoadScene("nowhere"));
    EXPECT_TRUE(Logged("there is no scene \"nowhere\""));
    EXPECT_TRUE(SceneObject::Find("B/C"));
}

TEST_F(SceneTest, ATemplateMayChangeTheOneThatItStartsFrom) {
    WriteResource("Family.json", fmt::format(R"({{"class": "SceneObject", {})", family.substr(1)));
    const auto probes = Spawn(R"({"template": "Family", "children": [
        {"name": "Child", "components": [{"class": "Probe", "tag": "changed"}]},
        {"name": "Other", "template": "Family"}]})")
                            ->GetComponentsInChildren<Probe>();
    ASSERT_EQ(probes.size(), 4u);
    EXPECT_EQ(probes[1]->tag, "changed");
    EXPECT_EQ(probes[1]->others[0], probes[0]);
    EXPECT_EQ(probes[3]->others[0], probes[2]);
}

TEST_F(SceneTest, AMalformedTemplateNamesItsFileAndField) {
    WriteResource("Loop.json", R"({"class": "SceneObject", "template": "Loop"})");
    std::string deep = R"({"name": "x"})";
    for (int i = 0; i < 200; ++i) deep = R"({"name": "x", "children": [)" + deep + "]}";

    const std::pair<std::string, std::string> cases[] = {
        {"{\n\"name\": }", "Template.json: parse error at line 2"},
        {R"({"nmae": "x"})", "nmae: a scene object has no member"},
        {R"({"components": [{"class": "Nope"}]})", "components[0].class: there is no class \"Nope\""},
        {R"({"components": [{"class": "TextAsset"}]})", "TextAsset is no Component"},
        {R"({"components": [{"class": "Probe", "tga": 1}]})", "components[0].tga: Probe has no saved field"},
        {R"({"components": [{"class": "Probe", "tag": 1}]})", "components[0].tag: expected a string, found number"},
        {R"({"components": [{"class": "Probe", "others": ["@No"]}]})", "others[0]: there is no object at \"@No\""},
        {R"({"components": [{"class": "Probe", "others": [{}]}]})", "can only be referred to"},
        {R"({"components": [{"class": "Probe", "asset": "../../etc/passwd"}]})", "asset: there is no asset"},
        {R"({"children": [{"name": "c", "transform": {"localScale": [1]}}]})",
         "children[0].transform.localScale: expected 3 numbers"},
        {R"({"template": "Loop"})", "Loop.json refers back to itself"},
        {deep, "nested too deeply"},
    };
    for (const auto& [json, message] : cases) EXPECT_THAT([&] { Template(json); }, FailsWith(message));
}

TEST_F(SceneTest, UnloadingSparesTemplatesAndAssetsThatSomethingRefersTo) {
    WriteResource("Leaf.txt", "leaf");
    WriteResource("Tree.json", R"({"class": "SceneObject",
        "components": [{"class": "Probe", "others": ["@"], "asset": "Leaf"}],
        "children": [{"name": "Twig", "components": [{"class": "Probe", "others": ["@"]}]}]})");
    const auto idOf = [](std::string_view path) { return Assets::Load<Object>(path)->GetInstanceId(); };
    const int tree = idOf("Tree");
    const int leaf = idOf("Leaf");

    Ref<Probe> inside = Assets::Load<Probe>("Tree");
    // A reference that no file gives, from the tree into itself, is no reason to keep it.
    inside->buddy = inside;
    Await(Assets::UnloadUnused());
    EXPECT_EQ(idOf("Tree"), tree);

    const Ref<SceneObject> copy = Instantiate(std::exchange(inside, nullptr)->GetSceneObject());
    Await(Assets::UnloadUnused());
    EXPECT_NE(idOf("Tree"), tree);
    EXPECT_EQ(idOf("Leaf"), leaf);

    Destroy(copy);
    Step();
    Await(Assets::UnloadUnused());
    EXPECT_NE(idOf("Leaf"), leaf);
}

TEST_F(SceneTest, ATemplateThatHoldsMembersOfItsOwnTreeUnloads) {
    WriteResource("Held.json", R"({"class": "SceneObject", "children": [{"name": "Twig"}]})");
    const auto load = [] { return Assets::Load<SceneObject>("Held"); };
    const int first = load()->GetInstanceId();
    {
        const Ref<SceneObject> root = load();
        const Ref<Transform> twig = root->GetTransform().Find("Twig");
        root->AddComponent<Grip>()->parts = {twig, twig->GetSceneObject().AddComponent<Grip>()};
        twig->GetSceneObject().GetComponent<Grip>()->part = root;
    }
    Await(Assets::UnloadUnused());
    const int second = load()->GetInstanceId();
    EXPECT_NE(second, first);

    // The same member, held from outside the tree, keeps it.
    const Ref<SceneObject> outside = SceneObject::Create("Outside");
    outside->AddComponent<Grip>()->part = &load()->GetTransform().Find("Twig")->GetSceneObject();
    Await(Assets::UnloadUnused());
    EXPECT_EQ(load()->GetInstanceId(), second);
}

TEST_F(SceneTest, TheCheckedBuildWalksTheWorldBeforeATemplateUnloads) {
    if (!Checked::kEnabled) GTEST_SKIP() << "only the checked build walks the world";
    WriteResource("Held.json", R"({"class": "SceneObject", "children": [{"name": "Twig"}]})");
    {
        const Ref<SceneObject> root = Assets::Load<SceneObject>("Held");
        const Ref<Transform> twig = root->GetTransform().Find("Twig");
        // Counted twice, the reference from inside hides the one from outside.
        root->AddComponent<SlipGrip>()->parts = {twig};
        SceneObject::Create("Outside")->AddComponent<Grip>()->parts = {twig};
    }
    CheckCapture capture;
    Await(Assets::UnloadUnused());
    EXPECT_EQ(capture.Failures(), 1);
    EXPECT_THAT(capture.Last(), testing::HasSubstr("Grip refers into the tree of Held, which was found unused"));
}

}  // namespace
}  // namespace ringside
