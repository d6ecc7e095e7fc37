/*
 * Loads, counts and unloads the assets of a small game that the fixture packs for each test, with
 * files built in, in bundles and downloaded. A test asks XRes for a path, waits with Await or
 * Step, and then checks the pack's count and state in XBundleManager, or the log. The managers are
 * reached through singletons, so what one step leaves in them is what the next step starts from.
 * Tests of XBytecodeFilePicker call InitPicker before they look anything up.
 */
#include "engine/core/Files.h"
#include "engine/scene/Scene.h"
#include "resources/XAssetCache.h"
#include "resources/XBundleManager.h"
#include "resources/XBytecodeFilePicker.h"
#include "resources/XRes.h"
#include "support/EngineTest.h"
#include "support/Pixels.h"

namespace ringside {
namespace {

// Doubled braces come out of fmt as single ones, and the lone pair takes the path.
// Holding("Base/Gem") gives an object whose child Held is made from Base/Gem, so Hero, Sword, Gem
// and Plain nest as Held/Held/Held.
std::string Holding(std::string_view other) {
    return fmt::format(R"({{"class": "SceneObject", "children": [{{"name": "Held", "template": "{}"}}]}})", other);
}

constexpr const char* bare = R"({"class": "SceneObject"})";

/// The packs top → middle → base, and yin and yang, which need each other.
class StoreTest : public EngineTest {
protected:
    // Yin/A needs Yang/Leaf and Yang/B needs Yin/Leaf, so the two bundles depend on each other
    // although no asset depends on itself. Plain and Scenes/Hall match no bundle's include and
    // stay outside the bundles.
    StoreTest() {
        PackAndRestart({
            {"pack.json", R"({"files": ["Raw/"], "bundles": [
                {"name": "top", "include": ["Top/", "Scenes/Yard"]}, {"name": "middle", "include": ["Middle/"]},
                {"name": "base", "include": ["Base/"], "cache": "AllTime"},
                {"name": "yin", "include": ["Yin/"]}, {"name": "yang", "include": ["Yang/"]}]})"},
            {"resources/Top/Hero.json", Holding("Middle/Sword")},
            {"resources/Top/Notes.txt", "notes"},
            {"resources/Middle/Sword.json", Holding("Base/Gem")},
            {"resources/Base/Gem.json", Holding("Plain")},
            {"resources/Yin/A.json", Holding("Yang/Leaf")},
            {"resources/Yin/Leaf.json", bare},
            {"resources/Yang/B.json", Holding("Yin/Leaf")},
            {"resources/Yang/Leaf.json", bare},
            {"resources/Plain.json", bare},
            {"resources/Raw/Tips.txt", "built in"},
            {"resources/Scenes/Yard.json", R"({"class": "Scene", "children": [{"name": "Gate"}]})"},
            {"resources/Scenes/Hall.json", R"({"class": "Scene"})"},
            {"scripts/UI/Login.lua", "return 'built in'"},
        });
    }

    // The name has to be one of the packs above, since the result is dereferenced without a check.
    static XBundleManager::XAssetBundleInfo& Pack(const std::string& name) {
        return *XBundleManager::Instance().GetAssetBundleInfo(name + ".bundle");
    }

    /// Does what an update does to the sheet and the data folder.
    void Download(const std::string& name, std::string_view bytes) {
        XResourceSheet& sheet = XResourceSheet::Instance();
        // A copy, because the entry leaves the sheet before its changed form goes in. The name
        // needs its extension and must already be listed.
        XResourceSheet::XFile entry = *sheet.GetFile(name);
        entry.locationType = XResourceSheet::XLocationType::Data;
        sheet.Remove(entry);
        sheet.Add(entry);
        sandbox.Write("data/" + name, bytes);
    }
};

TEST_F(StoreTest, LoadsShareOneReadOfABundleAndCountOnItsDependencies) {
    // Both loads start before either is awaited, so they overlap on the same three packs. The odd
    // case of the path shows that lookups ignore it.
    const auto first = XRes::LoadAsync<SceneObject>("TOP/hero");
    const auto notes = XRes::LoadAsync<XBufferAsset>("Top/Notes");
    const Ref<SceneObject> hero = Await(first);
    EXPECT_TRUE(hero->GetTransform().Find("Held/Held/Held"));
    EXPECT_EQ(Await(notes)->bytes(), "notes");
    EXPECT_EQ(CountLogged("async load done bundle"), 3);
    // Two loads from top count once each on top and on the packs it needs, which makes 2 for all
    // three.
    EXPECT_THAT((std::vector{Pack("top").Ref(), Pack("middle").Ref(), Pack("base").Ref()}), testing::Each(2));

    XRes::TryUnloadAsset("Top/Notes");
    EXPECT_TRUE(hero);
    // This unload destroys the object although the test still holds a Ref to it, and the Ref then
    // tests as empty.
    XRes::TryUnloadAsset("Top/Hero");
    EXPECT_FALSE(hero || Pack("top").isDone());

    // The unloaded pack still counts as a dependent.
    XBundleManager::Instance().ReleaseSceneCachedBundleOnSceneSwitch();
    EXPECT_TRUE(Pack("middle").isDone());
}

TEST_F(StoreTest, AReleaseGoesByCacheTypeAndKeepsAssetsThatAreInUse) {
    const Ref<SceneObject> hero = Await(XRes::LoadAsync<SceneObject>("Top/Hero"));
    XBundleManager& manager = XBundleManager::Instance();
    manager.ReleaseSceneCachedBundleOnSceneSwitch();
    EXPECT_TRUE(Pack("top").isDone());

    // The one load left a count of 1 on each pack. This call takes it back along the dependencies,
    // and the next takes middle from 0 to -1, which is logged but does not keep the pack loaded.
    manager.DoBundleInfoRecRef("top/hero");
    manager.DoBundleInfoRecRef("middle/sword");
    manager.ReleaseSceneCachedBundleOnSceneSwitch();
    EXPECT_TRUE(Logged("XAssetManager.Unload bundle:middle.bundle refCount(-1) incorrect!"));
    EXPECT_FALSE(Pack("top").isDone() || Pack("middle").isDone());
    // Its cache type in pack.json is AllTime, so a scene switch passes it by whatever its count.
    EXPECT_TRUE(Pack("base").isDone());
    Await(XRes::FlushAllAndUnload());
    EXPECT_TRUE(hero);
}

TEST_F(StoreTest, PacksThatNeedEachOtherLoad) {
    // Neither load is awaited yet, so each pack is wanted while the other is still loading, and
    // the unload below meets a pack in mid-load.
    const auto a = XRes::LoadAsync("Yin/A");
    const auto b = XRes::LoadAsync("Yang/B");
    EXPECT_FALSE(XBundleManager::Instance().TryUnloadAsset(*XResourceSheet::Instance().Find("yin/a")));
    EXPECT_TRUE(Logged("bundle加载中，不可卸载:yin.bundle"));
    EXPECT_TRUE(Await(a) && Await(b));

    // The pack now names itself and an unknown pack as dependencies. A load that waited for the
    // whole list would never end. The manager is initialized after the exchange so that it starts
    // from the changed entry.
    XResourceSheet::XPack selfish = Pack("base").pack;
    selfish.dependencies = {selfish.name, "unheard"};
    XResourceSheet::Instance().Remove(selfish);
    XResourceSheet::Instance().Add(selfish);
    XBundleManager::Instance().Initialize();
    EXPECT_TRUE(Await(XRes::LoadAsync("Base/Gem")));
}

TEST_F(StoreTest, ADamagedBundleGivesNoneAndIsTriedAgain) {
    const std::string path = sandbox.Path("package/streaming/base.bundle");
    const std::string sound = Files::Read(path);
    std::string flipped = sound;
    // The name has 8 characters, so this flips one bit in the fourth byte after it, counted from
    // 0. The length stays the same, unlike in the other two kinds of damage.
    flipped[sound.find("gem.json") + 12] ^= 1;

    for (const std::string& damaged : {std::string(), sound.substr(0, sound.size() / 2), flipped}) {
        Files::Write(path, damaged);
        EXPECT_FALSE(Await(XRes::LoadAsync("Base/Gem")));
        EXPECT_TRUE(Logged("AssetBundleManager.LoadAssetBundle can't async load bundle: base.bundle"));
        EXPECT_TRUE(Logged("[XRes.Load] Can't find base/gem in Location(Bundle)"));
    }
    Files::Write(path, sound);
    // The same path loads once the file is whole again, so a failure is not remembered. The count
    // of 1 below shows that the three failed tries left nothing behind.
    EXPECT_TRUE(Await(XRes::LoadAsync("Base/Gem")));
    EXPECT_EQ(Pack("base").Ref(), 1);
}

TEST_F(StoreTest, ScriptsLoadByPathFromEveryLocation) {
    EXPECT_EQ(XRes::Load<XBufferAsset>("Raw/Tips")->bytes(), "built in");
    Download("raw/tips.txt", "downloaded");
    // Results keep the place of their path, with nil where a load failed. An extension in the path
    // is not stripped, so the second entry fails though the first succeeds.
    RunLua(
        R"(XRes.LoadMultiAsync({ "Plain", "Plain.json", "Raw/Tips", "", "Top/Hero" }, function(all) got = all end))");
    Step(20);
    RunLua(
        R"(assert(got[1].name == "Plain" and not got[2] and got[3].bytes == "downloaded" and not got[4] and got[5]))");
    EXPECT_TRUE(Logged("[XRes.Load] Can't find plain.json in Resources"));
    EXPECT_TRUE(Logged("[XRes::Load] sent empty/null path!"));

    // Bundles load asynchronously, so the synchronous call is refused even for an asset that has
    // just been loaded.
    EXPECT_FALSE(XRes::Load<Object>("Top/Hero"));
    EXPECT_TRUE(Logged("[XRes.Load] can't load bundle in sync load top/hero"));
    // The sheet still places the file in the data folder, so neither load falls back to the
    // built-in copy.
    Files::Remove(sandbox.Path("data/raw/tips.txt"));
    EXPECT_FALSE(XRes::Load<Object>("Raw/Tips") || Await(XRes::LoadAsync("Raw/Tips")));
    EXPECT_EQ(UnexpectedErrors(), "[XRes.Load] Can't find raw/tips in Location(Data)\n");
}

TEST_F(StoreTest, ADownloadedFileIsDecodedOnlyWhenATextureIsAskedFor) {
    // The bytes are a PNG under a .txt name: the type asked for decides about decoding, not the
    // extension.
    Download("raw/tips.txt", SolidPng(3, 2, Color::White()));
    EXPECT_EQ(XRes::Load<Texture2D>("Raw/Tips")->GetSize(), Vector2(3, 2));
    EXPECT_EQ(Await(XRes::LoadAsync<Texture>("Raw/Tips"))->GetSize(), Vector2(3, 2));
    EXPECT_TRUE(Cast<XBufferAsset>(XRes::Load<Object>("Raw/Tips")));
}

TEST_F(StoreTest, ScenesLoadFromThePackageAndFromBundles) {
    RunLua(R"(XRes.LoadSceneAsync("hall", function(active) named = active end))");
    Step(2);
    RunLua(R"(XRes.LoadSceneAsync("Scenes/Hall", function(active) withFolder = active end))");
    Step(2);
    // Scenes go by bare name, so the one with a folder reported false. Yard lies in the top
    // bundle: the synchronous load is refused and the asynchronous one brings in Gate.
    RunLua("assert(named == true and withFolder == false); XRes.LoadScene('yard'); XRes.LoadSceneAsync('yard')");
    EXPECT_TRUE(Logged("[XRes] can't load scene in sync load yard"));
    EXPECT_TRUE(StepUntil([] { return static_cast<bool>(SceneObject::Find("Gate")); }));
    EXPECT_EQ(Pack("top").Ref(), 1);
}

TEST_F(StoreTest, ADownloadedScriptTakesThePlaceOfTheBuiltInOne) {
    const std::string name = XBytecodeFilePicker::AssetNameOf("x64", "UI/Login");
    // The hashed text is the path in lower case with its slash turned into @, behind the
    // platform's folder.
    EXPECT_EQ(name, "bytecode/" + std::get<std::string>(RunLua("return XUtility.Md5Sum('x64/ui@login')")));
    XBytecodeFilePicker::InitPicker();
    EXPECT_EQ(RunLua(*XBytecodeFilePicker::LoadBytecodeAsset(name)->bytes()), Value("built in"));
    Download(name + ".bytes", "downloaded");
    EXPECT_EQ(XBytecodeFilePicker::LoadBytecodeAsset(name)->bytes(), "downloaded");
}

TEST_F(StoreTest, ADamagedBytecodePackGivesNone) {
    // The index ends at the newline and offsets count from the byte after it, so offset 1 and
    // length 2 give "yz". Of two entries with one name the first wins. For "far", 4294967295 + 2
    // would wrap to 1 in 32 bits and seem to fit.
    WriteResource("xbytecodebigfilebufferasset.bytes", R"({"fileSigns": [{"FileName": "a", "Offset": 1, "Length": 2},)"
                                                       R"({"FileName": "a", "Offset": 0, "Length": 1},)"
                                                       R"({"FileName": "far", "Offset": 4294967295, "Length": 2}]})"
                                                       "\nxyz");
    XBytecodeFilePicker::InitPicker();
    EXPECT_EQ(XBytecodeFilePicker::GetBytecodeByFileName("a"), "yz");
    EXPECT_FALSE(XBytecodeFilePicker::GetBytecodeByFileName("far") || XBytecodeFilePicker::GetBytecodeByFileName("b"));
    EXPECT_TRUE(Logged("lies outside the pack") && Logged("Highest alert!!! Can't find bytecode file :  b"));

    WriteResource("xbytecodebigfilebufferasset.bytes", "{\"fileSi");
    // The second setup must also drop the first index, or "a" would still be found.
    XBytecodeFilePicker::InitPicker();
    EXPECT_TRUE(Logged("has no index") && Logged("Highest alert XBytecodeBigFileBufferAsset NULL"));
    EXPECT_FALSE(XBytecodeFilePicker::GetBytecodeByFileName("a"));
}

TEST_F(StoreTest, TheAssetCacheReleasesAtTheLastReference) {
    const Ref<Object> asset = New<TextAsset>();
    XAssetCache::Instance().Add("note", asset, XAssetCache::XAssetSource::Resources);
    EXPECT_EQ(XAssetCache::Instance().Find("note"), asset);
    EXPECT_FALSE(XRes::Unload("NOTE"));
    EXPECT_TRUE(XRes::Unload(asset));
    EXPECT_FALSE(asset);

    // No step lies between the two calls, and together they run a single cleanup.
    XRes::FlushAllAndUnload();
    XRes::FlushAllAndUnload();
    EXPECT_EQ(CountLogged("Running cleanup task"), 1);
}

}  // namespace
}  // namespace ringside
