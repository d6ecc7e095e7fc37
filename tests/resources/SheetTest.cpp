/*
 * Checks the resource sheet: reading its JSON, finding entries by path, saving and deleting the
 * local copy, comparing it with another sheet and refusing malformed ones. Read stores a text as
 * the built-in sheet and loads the shared instance from it. ReadThroughDocument reads the same
 * text in a second way, which gives the entries and the fault message that the sheet has to match.
 */
#include "engine/core/Files.h"
#include "resources/XSheet/XAssetIndex.h"
#include "resources/XSheet/XBundleExtraInfo.h"
#include "resources/XSheet/XResourceSheet.h"
#include "support/EngineTest.h"
#include "support/SheetReading.h"

namespace ringside {
namespace {

using Location = XResourceSheet::XLocationType;

// Both "ui/a" and "ui/b" are named twice, to show which entry wins, and the first checksum is the
// largest that 32 bits hold.
constexpr std::string_view sample = R"({
    "packs": [{"name": "ui", "files": ["ui/a.json", "ui/b.png"], "locationType": 1, "checksum": 4294967295},
              {"name": "plain", "files": ["ui/b.json"], "locationType": 0, "unheard": true}],
    "files": [{"name": "ui/a.bytes"}, {"name": "cfg/ver.2/data", "locationType": 2, "checksum": 7}],
    "scenes": [{"name": "ring", "bundleName": "ui"}, {"name": "yard", "bundleName": "ui"}]})";

class SheetTest : public EngineTest {
protected:
    // Returns the one shared instance, so a later call also changes what an earlier reference
    // shows. Initialize succeeds even for a malformed text, which leaves its trace in the log and
    // in the tables.
    XResourceSheet& Read(std::string_view text) {
        WriteResource("xresourcesheet.bytes", text);
        EXPECT_TRUE(XResourceSheet::Instance().Initialize());
        return XResourceSheet::Instance();
    }
};

TEST_F(SheetTest, IndexesByPathWithLaterEntriesWinning) {
    // With no sheet at all, Initialize fails.
    EXPECT_FALSE(XResourceSheet::Instance().Initialize());
    const XResourceSheet& sheet = Read(sample);
    // The key is the path without its extension. The pack's "ui/a.json" wins over the single file
    // "ui/a.bytes", although the packs stand first in the text, and for "ui/b" the later pack
    // wins.
    EXPECT_THAT(*sheet.Find("ui/a"), testing::FieldsAre(Location::Bundle, "ui", "ui/a.json"));
    EXPECT_THAT(*sheet.Find("ui/b"), testing::FieldsAre(Location::Resource, "plain", "ui/b.json"));
    // The dot belongs to a folder's name, so nothing is cut off.
    EXPECT_THAT(*sheet.Find("cfg/ver.2/data"), testing::FieldsAre(Location::Streaming, "", "cfg/ver.2/data"));
    // Scenes are not in this index, the extension is no part of a key, and upper and lower case
    // differ.
    EXPECT_FALSE(sheet.Find("ring") || sheet.Find("ui/a.json") || sheet.Find("UI/a"));
}

// Keys of every length around the hash's eight-byte steps, which differ in one byte only, through the table's growth.
TEST(AssetIndexTest, FindsEachKeyAndNoOtherAsTheTableGrows) {
    XAssetIndex<int> index;
    std::vector<std::string> keys;
    for (size_t length = 0; length <= 40; ++length) {
        // Keys of 1 to 41 bytes. The zero byte is part of its key, so keys have to be compared by
        // their length and not up to a terminator.
        for (const char last : {'a', 'b', '\0', '\xff'}) keys.push_back(std::string(length, 'p') + last);
    }
    for (int i = 0; i < 3000; ++i) keys.push_back("bytecode/" + std::to_string(i));
    for (size_t i = 0; i < keys.size(); ++i) index.Set(keys[i], static_cast<int>(i));

    // Setting a key again replaces its value and adds no entry, so the size still equals the
    // number of keys.
    index.Set(keys[7], -7);
    EXPECT_EQ(index.Size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        const int* found = index.Find(keys[i]);
        ASSERT_TRUE(found) << keys[i];
        EXPECT_EQ(*found, i == 7 ? -7 : static_cast<int>(i));
    }
    // Near misses: the empty key, a run of 'p' without its last letter, the number after the last
    // one, a bare prefix, and keys with one character too many or too different.
    for (const std::string_view missing : {"", "pppp", "bytecode/3000", "bytecode/", "bytecode/12a", "pa "}) {
        EXPECT_FALSE(index.Find(missing)) << missing;
    }
}

TEST_F(SheetTest, TheLocalCopyWinsUntilItIsDeleted) {
    XResourceSheet& sheet = Read(sample);
    sheet.Remove(*sheet.GetPack("plain"));
    sheet.Save("", true);
    // The empty list is written out too, and the text is spread over lines.
    EXPECT_THAT(Files::Read(XResourceSheet::ExtPath()),
                testing::ContainsRegex("\"dependencies\": \\[],\\s+\"checksum\""));

    // Now the local copy is read instead of the built-in sheet, which still has the pack "plain".
    sheet.Initialize();
    EXPECT_FALSE(sheet.GetPack("plain"));
    EXPECT_EQ(sheet.GetPack("ui")->checksum, 4294967295u);
    XResourceSheet::DeleteLocal();
    sheet.Initialize();
    EXPECT_TRUE(sheet.GetPack("plain"));
}

TEST_F(SheetTest, ADiffListsWhatIsNewOrChanged) {
    const auto diff = Read(sample).GenerateSheetDiff(*XResourceSheet::XSheetInfo::Parse(R"({
        "scenes": [{"name": "ring", "bundleName": "ui", "checksum": 5}, {"name": "yard", "bundleName": "other"}],
        "files": [{"name": "new"}, {"name": "cfg/ver.2/data", "checksum": 7}],
        "packs": [{"name": "ui", "checksum": 1}]})"));
    std::vector<std::string> found;
    for (const auto& item : diff) {
        found.push_back(fmt::format("{} {} {}", EnumName(item.entryType), item.remote->name, item.local != nullptr));
    }
    // The pack differs in its checksum and "yard" in its bundle. "ring" is not listed although its
    // checksum is new, so a scene is judged by its bundle; "cfg/ver.2/data" has the same checksum
    // 7 and is left out. Entries that only the local sheet has, such as "plain", are not listed
    // either. Packs come first, then files, then scenes, whatever the order in the text.
    EXPECT_THAT(found, testing::ElementsAre("Pack ui true", "File new false", "Scene yard true"));
}

TEST_F(SheetTest, AMalformedSheetGivesEmptyTables) {
    std::vector<std::string> sheets = {"{", "[]", "null", R"({"files": [{"size": -1}]})"};
    // Names that are empty, absolute, lead out of the folder or are not in their simplest form,
    // names with a backslash or a zero byte, and names that belong to the program's own or
    // temporary files.
    for (const char* name :
         {"", "/etc/x", "../x", "a/./b", "a//b", "a/", "a\\\\b", "a\\u0000", "preferences", "Preferences.new",
          "xprocesspack/xresourcesheet", "local/keyvalues", "fat.tmp", "a.temp"}) {
        for (const char* list : {"files", "packs"}) {
            // The good entry before the bad one shows that a single bad name empties the whole
            // table.
            sheets.push_back(fmt::format(R"({{"{}": [{{"name": "fine"}}, {{"name": "{}"}}]}})", list, name));
        }
    }
    for (const std::string& text : sheets) {
        const XResourceSheet& sheet = Read(text);
        EXPECT_TRUE(sheet.GetFiles().empty() && sheet.GetPacks().empty()) << text;
        EXPECT_TRUE(Logged("XSheet.cs parse sheet failed")) << text;
    }

    // A repeated name is a fault of another kind: it is found while the entries are being added,
    // so the first "a" stays and "b", which comes after the repetition, is missing.
    EXPECT_EQ(Read(R"({"files": [{"name": "a"}, {"name": "a"}, {"name": "b"}]})").GetFiles().size(), 1u);
    EXPECT_TRUE(Logged("XSheet.cs parse sheet failed"));
}

TEST_F(SheetTest, ASheetReadsAsItsDocumentSaysWithTheSameFaults) {
    // Nested 300 levels deep, under a key that the sheet does not know and has to skip.
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    const std::string texts[] = {
        // Read in place.
        std::string(sample),
        "{}",
        " \r\n\t{ \"packs\" : null , \"files\" :[ ] ,\"scenes\":null } \n",
        R"({"files": [{"name": "a", "more": [[{}], {"x": [1, -2.5, 0, true, false, null, "y"]}]}], "extra": {"b": []}})",
        R"({"files": [{"name": "a", "checksum": null, "size": 0, "packType": -0}], "scenes": [{"files": 3}]})",
        R"({"files": [{"name": "a", "locationType": -7, "cacheType": 2147483647, "bundleName": "ui"}]})",
        R"({"files": [{"name": "ui/a.bytes"}], "packs": [{"name": "p", "files": ["ui/a.json", "ui/b"],
            "dependencies": ["q"]}, {"name": "q", "files": ["ui/b.png"], "dependencies": [], "locationType": 0}]})",
        R"({"scenes": [{"name": ""}, {"name": "x/../../y", "bundleName": "p"}], "packs": [{"files": null, "name": "p"}]})",
        // Left to the document reader, which takes them as they are.
        R"({"files": [{"name": "a\u0062"}, {"name": "\u00fc\u00df"}, {"name": "é"}]})",
        R"({"scenes": [{"name": "a\u0062", "bundleName": "\"q\""}, {"name": "b\\"}]})",
        R"({"files": [{"name": "a", "name": "b"}, {"name": "c", "name": null}]})",
        R"({"files": [{"name": "a"}], "x": 1e5})",
        R"({"files": [{"name": "a"}], "files": [{"name": "b"}]})",
        R"({"files": [{"name": "a", "locationType": "Bundle"}]})",
        "\xEF\xBB\xBF{\"files\": [{\"name\": \"a\"}]}",
        R"({"files": [{"name": "a"}, {"name": "a"}, {"name": "b"}], "packs": [{"name": "p", "files": ["c.x"]}]})",
        R"({"files": [{"name": "a"}], "packs": [{"name": "p"}, {"name": "p"}]})",
        "{\"x\": " + deep + ", \"files\": [{\"name\": \"a\"}]}",
        // And the faults, each with its own message.
        "{",
        "[]",
        "null",
        "{} x",
        R"({"x": 01})",
        R"({"files": [null]})",
        R"({"files": {}})",
        R"({"files": [1]})",
        R"({"files": [{"checksum": 1.0}]})",
        R"({"files": [{"checksum": 4294967296}]})",
        R"({"files": [{"size": -1}]})",
        R"({"files": [{"name": "fine"}, {"name": "../x"}]})",
        R"({"packs": [{"name": "p", "files": ["a", null]}]})",
        R"({"packs": [{"name": "p", "files": "a"}]})",
        "{\"files\": [{\"name\": \"a\x01\"}]}",
        "{\"scenes\": [{\"name\": \"a\tb\"}]}",
        "{\"scenes\": [{\"name\": \"\xff\"}]}",
        R"({"files": [{"name": "a"}], "x": [1, 2)",
    };
    for (const std::string& text : texts) {
        XResourceSheet reference;
        // Empty if the text is good. The contents are compared even when there is a fault, because
        // a repeated name leaves the entries before it in place.
        const std::string fault = ReadThroughDocument(text, reference);
        const XResourceSheet& sheet = Read(text);
        EXPECT_EQ(SheetContents(sheet), SheetContents(reference)) << text;
        EXPECT_EQ(Logged("XSheet.cs parse sheet failed"), !fault.empty()) << text;
        // The sheet has to log the very message that the other way of reading gives, not just any
        // failure.
        if (!fault.empty()) EXPECT_TRUE(Logged(fault)) << text << "\n" << fault;
    }
}

TEST_F(SheetTest, TheBuildsHelpersTakeTheFirstListThatNamesAnEntry) {
    XResourceSheet::XPack pack;
    pack.name = "ui";
    // The position of the list decides the value: "ui" is in the second list here, which means
    // AllTime.
    XResourceSheet::SetupBundleCacheType(pack, {"other"}, {"ui"});
    // "ui" is in the second and the third list; the second comes first, so the type is P2.
    XResourceSheet::SetupBundlePackageType(pack, {}, {"ui"}, {"ui"});
    EXPECT_EQ(pack.cacheType, XResourceSheet::XCacheType::AllTime);
    EXPECT_EQ(pack.packType, XResourceSheet::XPackType::P2);

    WriteResource("BundleExtraInfo.txt", "built in");
    // No file exists at this path yet, so the built-in text is used; once the file is written, its
    // own text wins.
    EXPECT_EQ(XBundleExtraInfoUtils::GetBundleExtraText(sandbox.Path("extra")), "built in");
    EXPECT_EQ(XBundleExtraInfoUtils::GetBundleExtraText(sandbox.Write("extra", "own")), "own");
}

}  // namespace
}  // namespace ringside
