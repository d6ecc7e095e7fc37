/*
 * Tests the shared helpers: saved preferences, versions, hashes and encodings, the log switch,
 * hosted routines, strings and arrays. Some checks run as Lua asserts, which shows that scripts
 * reach the helper as well, and others call it from C++. Tests that touch files work in a sandbox
 * folder, and a restart of the engine separates what was written to disk from what was merely in
 * memory.
 */
#include "app/XApp.h"
#include "common/ArrayHelper.h"
#include "common/GLog.h"
#include "common/StringUtil.h"
#include "common/XCoroutine.h"
#include "common/XCrc32.h"
#include "common/XGameConfig.h"
#include "common/XPrefs.h"
#include "engine/core/Files.h"
#include "engine/core/JsonMapper.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace ringside {
namespace {

using CommonTest = EngineTest;
using testing::ElementsAre;

// Ends one frame after its start, so a higher count proves that the routine was resumed. It holds
// just the address, so the int has to outlive it.
Task<> CountAfterAFrame(int* count) {
    co_await NextFrame();
    ++*count;
}

TEST_F(CommonTest, PreferencesOutlastTheRunOnlyWhenSaved) {
    // One key holds a number and a text side by side. The Load comes before there is a file and
    // must not drop the values, or the Save would have nothing to write. `late` is set after the
    // Save and has to be lost.
    RunLua(
        R"(XPrefs.SetInt("k", 6); XPrefs.SetString("k", "六"); XPrefs.Load(); XPrefs.Save(); XPrefs.SetInt("late", 1))");
    Restart();
    // Now that there is a file, Load replaces what is in memory, and `early` falls back to 0.
    RunLua(R"(
        XPrefs.SetInt("early", 1)
        XPrefs.Load()
        assert(XPrefs.GetInt("k") == 6 and XPrefs.GetString("k") == "六")
        assert(XPrefs.GetInt("late", -1) == -1 and XPrefs.GetInt("early") == 0 and XPrefs.GetString("none") == "")
        XPrefs.Clear()
    )");
    // Clear has to empty the file as well, with no call of Save.
    EXPECT_EQ(Files::Read(sandbox.Path("data/preferences")), "{\n  \"IntPrefs\": {},\n  \"StrPrefs\": {}\n}");
}

TEST_F(CommonTest, BrokenPreferencesAreLoggedAndAFailedSaveLeavesTheOldFile) {
    XPrefs::SetInt("kept", 1);
    // Nothing, a cut-off object, an array for an object, a text for a number, and a number above
    // the int limit of 2147483647. `kept` is not on disk yet, so it survives only if a failed Load
    // leaves memory alone.
    for (const char* broken : {"", "{", "[]", R"({"IntPrefs": {"a": "x"}})", R"({"IntPrefs": {"a": 3000000000}})"}) {
        sandbox.Write("data/preferences", broken);
        XPrefs::Load();
        EXPECT_TRUE(Logged("The preferences cannot be read")) << broken;
        EXPECT_EQ(XPrefs::GetInt("kept"), 1);
    }

    XPrefs::Save();
    const std::string saved = Files::Read(sandbox.Path("data/preferences"));
    // On Linux, writes to /dev/full fail for want of space. Save writes to the `.new` file first,
    // so this link makes it fail there, before the old file is touched.
    ASSERT_EQ(symlink("/dev/full", sandbox.Path("data/preferences.new").c_str()), 0);
    XPrefs::SetInt("kept", 2);
    XPrefs::Save();
    EXPECT_TRUE(Logged("gamePrefs preferences file create error"));
    EXPECT_TRUE(Logged("Disk full"));
    EXPECT_EQ(Files::Read(sandbox.Path("data/preferences")), saved);
}

TEST_F(CommonTest, VersionsAndTheirDocument) {
    using VersionInfo = XGameConfig::VersionInfo;
    // patchRoot has no slash at its end; the request address and ResRoot both have to supply it.
    Restart(R"({"patchRoot": "https://host/patch/HotFix", "storePage": "https://store/"})");
    EXPECT_EQ(XGameConfig::MakeVersionRequestUrl(), "https://host/patch/HotFix/GameVersionInfo.txt");
    EXPECT_EQ(XGameConfig::Instance().version.GetVersion(), "0.49.0.0");
    // The code is read in pairs of decimal digits from the right: 1 02 03 04.
    EXPECT_EQ(VersionInfo(1020304).GetVersion(), "1.2.3.4");

    // 49 * 10000 + 1 gives 490001. The unknown key is passed over, and ResRoot, which the document
    // lacks, comes from the settings.
    const auto read = FromJson<VersionInfo>(R"({"MainVersion": 49, "SubVersion": 1, "Unheard": [1]})", "").value();
    EXPECT_EQ(read.GetVersionCode(), 490001);
    EXPECT_EQ(read.ResRoot, "https://host/patch/HotFix/");

    const std::string header = sandbox.Write("project/src/common/XGameVersion.h", "");
    // One call writes both the header and the document in the game folder. The quotes in the
    // identifier must be escaped, or they would end the C++ literal early.
    XGameConfig::WriteVersion(500002, "gold \"1\"", sandbox.Path("project"));
    EXPECT_THAT(Files::Read(header), testing::HasSubstr(R"(identifier = "gold \"1\"";)"));
    const auto written = FromJson<VersionInfo>(Files::Read(sandbox.Path("game/GameVersionInfo.txt")), "").value();
    EXPECT_EQ(written.GetShortVersion(), "50.2");
}

TEST_F(CommonTest, HashesMatchTheirStandards) {
    sandbox.Write("data/abc", "abc");
    // Md5Sum takes a text's character outside ASCII as a question mark, but hashes a table of
    // bytes as it stands. Base64 may contain line breaks, while a wrong length, padding in the
    // middle, a foreign character or padding alone raises an error. The GUID pattern asks for the
    // version digit 4 and a variant digit of 8, 9, a or b.
    RunLua(R"(
        assert(XUtility.CrcHash("abc") == 891568578 and XUtility.CrcHash({ 97, 98, 99 }) == 891568578)
        assert(XUtility.ComputeFileChecksum(Application.dataFolder .. "/abc") == 891568578)
        assert(not pcall(XUtility.ComputeFileChecksum, "/no/such/file"))
        assert(XUtility.HashString("") == 18652613 and XUtility.HashString("abc") == 440920331)
        assert(XUtility.Md5Sum("abc") == "900150983cd24fb0d6963f7d28e17f72")
        assert(XUtility.Md5Sum("é") == XUtility.Md5Sum("?") and XUtility.Md5Sum({ 195, 169 }) ~= XUtility.Md5Sum("?"))
        assert(XUtility.StringToBase64String("中a") == "5LitYQ==" and XUtility.Base64ToString("5Lit\nYQ==") == "中a")
        for _, text in ipairs({ "5Li", "5L=t", "5Li!", "====" }) do assert(not pcall(XUtility.Base64ToString, text)) end
        assert(XUtility.GUID():match("^%x+%-%x+%-4%x+%-[89ab]%x+%-%x+$") and XUtility.GUID() ~= XUtility.GUID())
    )");
    // The check values of the Castagnoli polynomial and of a zero seed.
    EXPECT_EQ(XCrc32::Compute(0x82F63B78, 0xFFFFFFFF, "123456789"), 0xE3069283);
    EXPECT_EQ(XCrc32::Compute(0, "123456789"), ~0x2DFD2D88u);

    Restart(R"({"device": {"memoryMegabytes": 1099}})");
    RunLua("assert(XUtility.IsLowMemoryDevice())");
}

TEST_F(CommonTest, TheLogFacadeHasASwitch) {
    // The switch is static, so it must be on again before the test ends. Places are filled by
    // number and not by order: {1} takes "loud" and {0} takes 1.
    GLog::Enable = false;
    GLog::LogError("quiet {0}", 1);
    GLog::Enable = true;
    GLog::LogError("{1} {0}", 1, "loud");
    EXPECT_EQ(UnexpectedErrors(), "loud 1\n");
}

TEST_F(CommonTest, TheRoutineHostIsOneObjectThatNoScriptCanFind) {
    int ended = 0;
    XCoroutine::Run(CountAfterAFrame(&ended));
    XCoroutine::Run(CountAfterAFrame(&ended));
    int hosts = 0;
    // A walk over the roots does see the host, so the two failed searches below show that it is
    // hidden and not that it is absent.
    Service<Scene>().ForEachRoot([&](SceneObject& root) { hosts += root.name == "CoreCoroutine"; });
    EXPECT_EQ(hosts, 1);
    RunLua(R"(assert(not SceneObject.Find("CoreCoroutine") and not SceneObject.Find("/CoreCoroutine")))");
    Step();
    EXPECT_EQ(ended, 2);
}

TEST_F(CommonTest, HostedRoutinesRunToTheirEndAcrossTheRootsShutdown) {
    Restart("", Built("package"));
    const Ref<SceneObject> root = SceneObject::Create("App");
    root->AddComponent<XApp>()->SetEnabled(false);
    int ended = 0;
    // The routine is stopped at once and the app's root destroyed before the next frame; neither
    // may keep it from its end.
    XCoroutine::StopCoroutine(XCoroutine::Run(CountAfterAFrame(&ended)));
    DestroyImmediate(root);
    Step();
    EXPECT_EQ(ended, 1);
}

TEST(StringUtilTest, MeasuresCutsAndFormats) {
    using namespace StringUtil;
    // A Chinese character counts as two. InputRevise cuts between whole characters and gives an
    // empty text for a negative limit, and ToFormat leaves a place without an argument as it is.
    EXPECT_EQ(Length("a中"), 3);
    EXPECT_EQ(InputRevise("ab中😀", 7), "ab中");
    EXPECT_EQ(InputRevise("ab", -1), "");
    EXPECT_TRUE(HasChinese("a中") && !HasChinese("aあ"));
    EXPECT_EQ(RemoverSpecificChar("《a_b》 c'！"), "abc'");
    EXPECT_EQ(ToFormat("{1}{0}{2}", {"a", "b"}), "ba{2}");
    EXPECT_EQ(numberToThousands(-123456), "-123,456");
    EXPECT_EQ(numberToThousands(1234567), "1,234,567");
    // A fraction of zeros is accepted. Other fractions, text that is no number and values too
    // large for an int throw.
    EXPECT_EQ(thousandthToNumber("-1,234.00"), -1234);
    for (const char* bad : {"1.5", "x", "9,999,999,999"}) EXPECT_THROW(thousandthToNumber(bad), Error);
}

TEST_F(CommonTest, ArrayHelpers) {
    using namespace ArrayHelper;
    const std::vector<int> list = {3, 1, 3, 2};
    EXPECT_THAT(*MergeArray<int>({{1, 2}, {3}}), ElementsAre(1, 2, 3));
    EXPECT_THAT(SplitArray(list, 3).second, ElementsAre(2));
    // RemoveRange takes out one 3 for the one it is given and passes over the 9, which is not in
    // the list. Sort has to be stable: with even before odd, the 3, 1, 3 keep their order.
    EXPECT_THAT(RemoveRange(list, {3, 9}), ElementsAre(1, 3, 2));
    EXPECT_THAT(Sort(list, [](int a, int b) { return a % 2 < b % 2; }), ElementsAre(2, 3, 1, 3));

    const std::map<std::string, int> map = {{"a", 1}, {"b", 2}, {"c", 3}};
    EXPECT_EQ(DictionaryToString(map, "=", ";"), "a=1;b=2;c=3");
    std::string seen;
    // A callback that returns true ends the walk, here at index 1, so "c" is not reached. The
    // empty delegate further down has to be harmless.
    RunArrayMethod(map, [&](int index, const std::string& key, int) { return seen += key, index == 1; });
    RunArrayMethod(list, [&](int value) { seen += std::to_string(value); });
    RunArrayMethod(list, Delegate<void(int)>());
    EXPECT_EQ(seen, "ab3132");

    // Three items have 6 orders, so 6000 shuffles give about 1000 of each. The standard deviation
    // is about 29, so a fair shuffle rarely strays by 120.
    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < 6000; ++i) ++orders[RandomList<int>({1, 2, 3})];
    ASSERT_EQ(orders.size(), 6u);
    for (const auto& [order, count] : orders) EXPECT_NEAR(count, 1000, 120);
}

}  // namespace
}  // namespace ringside
