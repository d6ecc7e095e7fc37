/*
 * Checks how avatars are put together from a skeleton and skinned parts, and how they are shared,
 * counted and evicted. AvatarContent supplies a small content folder that SetUp packs before each
 * test. Load waits for the asynchronous result, so the tests can look at a finished avatar, while
 * BundleReferences shows what the avatars keep loaded.
 */
#include "combat/avatars/XAvatarSystem.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "resources/XBundleManager.h"
#include "support/EngineTest.h"
#include "support/RiggedModel.h"

namespace ringside {
namespace {

/// A content folder with the skeleton "Hero/Skeleton" and the parts "Hero/Whole" and "Hero/Odd" in one bundle. The
/// skeleton lacks the first bone of the odd part.
std::map<std::string, std::string> AvatarContent() {
    // The text stops inside an open object; each part adds its bone list and the closing brace.
    const std::string part =
        R"({"class": "XAvatarElement", "Prefab": "Hero/Model#Skin", "SharedMaterials": [{}], "BoneNames": )";
    return {
        {"pack.json", R"({"bundles": [{"name": "hero", "include": ["Hero/"]}]})"},
        {"resources/Hero/Model.gltf", RiggedModel()},
        {"resources/Hero/Whole.json", part + R"(["Root", "Tip"]})"},
        {"resources/Hero/Odd.json", part + R"(["Tail", "Tip"]})"},
        {"resources/Hero/Skeleton.json", R"({"class": "SceneObject",
            "components": [{"class": "Animator", "humanBones": {"Hips": "@Shape/Root"}}],
            "children": [{"name": "Shape", "children": [{"name": "Root", "children": [{"name": "Tip"}]}]}]})"},
    };
}

class AvatarTest : public EngineTest {
protected:
    void SetUp() override { PackAndRestart(AvatarContent()); }

    Ref<SceneObject> Load(const XAvatarSystem::Paths& parts) {
        Ref<SceneObject> loaded;
        Await(XAvatarSystem::LoadAsync(skeleton, parts, [&](const Ref<SceneObject>& avatar) { loaded = avatar; }));
        return loaded;
    }

    // The content packs into a single bundle, so the first entry is the one to watch.
    static int BundleReferences() { return XBundleManager::Instance().GetAllBundleInfo().at(0)->Ref(); }

    const std::string skeleton = "Hero/Skeleton";
};

TEST_F(AvatarTest, PartsAreBoundToTheSkeletonByName) {
    const Ref<SceneObject> avatar = Load({"Hero/Odd", "Hero/Skeleton", "Hero/Whole"});
    Transform& root = avatar->GetTransform();
    EXPECT_EQ(root.GetPosition(), Vector3(10000));
    // The avatar is built far from the origin. With it and its renderer moved back, the baked
    // positions show only what the bones do.
    root.SetPosition({});
    root.Find("Shape/Renderer")->SetPosition({});
    root.Find("Shape/Root")->SetLocalPosition({10, 0, 0});

    const auto renderer = avatar->GetComponentInChildren<SkinnedMeshRenderer>();
    const Ref<Mesh> baked = New<Mesh>();
    renderer->BakeMesh(*baked);
    std::vector<float> xs;
    for (const Vector3& position : baked->positions) xs.push_back(position.x);
    // The first three values belong to Hero/Odd, whose missing bone Tail leaves two vertices at 0
    // and 1, while Tip follows its parent Root to 10. All three of Hero/Whole move by 10. The
    // skeleton's path among the parts adds nothing.
    EXPECT_THAT(xs, testing::ElementsAre(0, 10, 1, 10, 10, 11));
    EXPECT_EQ(baked->GetSubmeshCount(), 2u);
    EXPECT_EQ(renderer->GetSharedMaterials().size(), 2u);
    EXPECT_EQ(renderer->rootBone, root.Find("Shape/Root"));
}

TEST_F(AvatarTest, AnAvatarIsSharedUntilItsLastUserGivesItBack) {
    const XAvatarSystem::Paths parts = {"Hero/Whole", "Hero/Odd"};
    DestroyImmediate(Load(parts));
    // Loading may leave references behind, so the later counts are taken relative to this one.
    const int leftByTheDestroyed = BundleReferences();
    const Ref<SceneObject> avatar = Load(parts);
    EXPECT_EQ(Load(parts), avatar);
    // The order of the parts belongs to the key, so the same two reversed find nothing.
    EXPECT_FALSE(XAvatarSystem::GetAvatar(skeleton, {"Hero/Odd", "Hero/Whole"}));
    EXPECT_EQ(BundleReferences(), leftByTheDestroyed + 3);

    XAvatarSystem::DestroyAvatar(skeleton, parts);
    EXPECT_TRUE(Logged("Try Unload Avatar Faild refCount > 0  skelton:Hero/Skeleton"));
    // Two loads need two returns: the first only logs that users remain, the second destroys the
    // avatar.
    XAvatarSystem::DestroyAvatar(skeleton, parts);
    Step();
    EXPECT_FALSE(avatar);
    EXPECT_EQ(BundleReferences(), leftByTheDestroyed);
}

TEST_F(AvatarTest, ABatchCallsBackWithNilForWhatCannotBeBuilt) {
    RunLua(R"(
        local function recipe(skeleton)
            local conf = XAvaterConfigure()
            conf.skeleton, conf.elements = skeleton, { 'Hero/Whole' }
            return conf
        end
        XAvatarSystem.LoadMultiAsync({ recipe('Nowhere'), recipe('Hero/Skeleton') }, function(all)
            avatars = all end))");
    ASSERT_TRUE(StepUntil([&] { return RunLua("return avatars ~= nil") == Value(true); }));
    // The failed recipe leaves its place empty, so the second result keeps index 2.
    RunLua("assert(avatars[1] == nil and not avatars[2]:GetComponent(Animator).enabled)");
    Logged("owhere");
}

TEST_F(AvatarTest, AFullCacheReplacesItsFirstEntry) {
    std::vector<Ref<SceneObject>> avatars;
    for (size_t key = 0; key < XAvatarSystem::MaxCacheCount + 2; ++key) {
        XAvatarSystem::Paths parts;
        // The bits of key choose among two parts in seven places, which gives 128 different lists,
        // more than the 102 needed.
        for (int bit = 0; bit < 7; ++bit) parts.emplace_back(key >> bit & 1 ? "Hero/Whole" : "Hero/Odd");
        avatars.push_back(Load(parts));
    }
    Step();
    // The cache holds 100. Avatar 100 takes the place of avatar 0 at the front, and avatar 101
    // then replaces that same first entry, so 100 goes and 1 stays.
    EXPECT_TRUE(!avatars[0] && avatars[1] && !avatars[100] && avatars[101]);
    RunLua("assert(#XAvatarSystem.GetAllAvatarCache() == 100) XAvatarSystem.ResetCacheAvatar()");
    Step();
    EXPECT_FALSE(avatars[1]);
}

}  // namespace
}  // namespace ringside
