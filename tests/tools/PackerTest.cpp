/*
 * Runs the content packer as a separate process on a small content folder in a sandbox, and judges
 * it by its exit status, its two text streams and the files it leaves under out. The fixture
 * writes content that packs without a fault; a test then changes a file, calls Pack() and compares
 * snapshots taken with Output(). Packs within one test share the sandbox, so the package and patch
 * of one run are what the next run finds and compares itself with.
 */
#include <gmock/gmock.h>

#include <map>

#include "engine/core/Files.h"
#include "support/Pixels.h"
#include "support/Process.h"

namespace ringside {
namespace {

class PackerTest : public testing::Test {
protected:
    PackerTest() {
        sandbox.Write("content/pack.json", R"({"bundles": [{"name": "Heroes", "include": ["Heroes/"]}]})");
        sandbox.Write("content/scripts/main.lua", "return { alpha = 1, beta = 2, gamma = 3, delta = 4 }");
        sandbox.Write("content/resources/Heroes/Knight.json", R"({"class": "SceneObject"})");
        sandbox.Write("content/update/scripts/main.lua", "return 2");
    }

    // Waits for the packer to end and keeps what it wrote, so `errors` and `said` hold the last
    // run alone. The patch folder and the version are the same in each run: a second call packs
    // 490007 over 490007. `package` moves the package folder and nothing else.
    int Pack(const std::string& package = "out/package") {
        Process packer("ringside-content", {"pack", sandbox.Path("content"), "--package", sandbox.Path(package),
                                            "--patch", sandbox.Path("out/patch"), "--version", "490007"});
        const int status = packer.Wait();
        errors = packer.Errors();
        said = packer.Output();
        return status;
    }

    // Reads the package and the patch into one map, keyed by the path below out, such as
    // "patch/GameVersionInfo.txt". Comparing two such maps finds a missing or an extra file as
    // well as changed bytes.
    std::map<std::string, std::string> Output() const {
        std::map<std::string, std::string> files;
        for (const std::string& name : Files::List(sandbox.Path("out"))) {
            files[name] = Files::Read(sandbox.Path("out/" + name));
        }
        return files;
    }

    Sandbox sandbox;
    std::string errors, said;
};

TEST_F(PackerTest, TheSameInputGivesTheSameBytes) {
    ASSERT_EQ(Pack(), 0) << errors;
    const auto first = Output();
    // at() throws for an absent key, so these lines also check that the files were made. The
    // bundle "Heroes" gets a lower-case file name.
    EXPECT_EQ(first.at("package/streaming/heroes.bundle"), first.at("patch/Android/bundle/heroes.bundle"));
    EXPECT_NE(first.at("package/resources/xresourcesheet.bytes"), first.at("patch/Android/xresourcesheet.bytes"));
    EXPECT_THAT(first.at("patch/GameVersionInfo.txt"),
                testing::AllOf(testing::HasSubstr("\"SubVersion\": 7"), testing::Not(testing::HasSubstr("ResRoot"))));

    // A stray file in the package folder must be gone after the next pack, or the second snapshot
    // would have one entry more than the first.
    sandbox.Write("out/package/stale", "");
    ASSERT_EQ(Pack(), 0);
    EXPECT_EQ(Output(), first);
}

TEST_F(PackerTest, AFaultNamesItsPlaceAndLeavesTheEarlierOutput) {
    ASSERT_EQ(Pack(), 0);
    const auto before = Output();

    const std::tuple<std::string, const char*, const char*> faults[] = {
        {"scripts/Bad.lua", "\nlocal = 1", "Bad.lua:2:"},
        {"update/scripts/Bad.lua", "end", "Bad.lua:1:"},
        {"resources/Bad.json", "{\n\n,}", "Bad.json: parse error at line 3"},
        {"resources/Bad.ttc", "no font", "Bad.ttc: the font cannot be used: it cannot be read as a font"},
        {"resources/Bad.json", R"({"class": "SceneObject", "template": "Gone"})",
         "Bad.json: template: there is no asset"},
        {"resources/Bad.json", R"({"class": "SceneObject", "template": "Heroes/Knight"})", "built-in resource cannot"},
        {"resources/Heroes/knight.json", "{}", "has the same path"},
        {"update/pack.json", R"({"bundels": []})", "pack.json: bundels:"},
        {"update/pack.json", R"({"bundles": [{"name": "../x", "include": [""]}]})", "cannot be the name"},
        {"update/pack.json", R"({"bundles": [{"name": "Heroes", "include": ["Heroes/", "Heros/"]}]})",
         R"(pack.json: the bundle "Heroes" includes "Heros/", which matches no resource)"},
        {"update/pack.json", R"({"bundles": [{"name": "Heroes", "include": ["Heroes/"]}], "files": ["Heroes/"]})",
         R"(pack.json: the files entry "Heroes/" matches no resource outside the bundles)"},
    };
    for (const auto& [file, bytes, message] : faults) {
        const std::string path = sandbox.Write("content/" + file, bytes);
        // Several entries share a file name, so a failure prints the bytes to tell which one it
        // was.
        EXPECT_EQ(Pack(), 1) << bytes;
        EXPECT_THAT(errors, testing::HasSubstr(message));
        // A failed pack must leave both the package and the patch of the good run untouched, byte
        // for byte.
        EXPECT_EQ(Output(), before);
        // Each fault has to stand alone. The fixture has no update/pack.json, so removing it
        // brings the valid settings back.
        Files::Remove(path);
    }
}

TEST_F(PackerTest, APackSaysWhatChangedAndKeepsWhatTheLastVersionMayStillFetch) {
    sandbox.Write("content/resources/Data/Old.txt", "gone in the next version");
    sandbox.Write("content/pack.json",
                  R"({"bundles": [{"name": "Heroes", "include": ["Heroes/"]}], "files": ["Data/"]})");
    ASSERT_EQ(Pack(), 0) << errors;
    EXPECT_THAT(said, testing::HasSubstr("Made patch 490007 in " + sandbox.Path("out/patch")));
    EXPECT_THAT(said, testing::HasSubstr("there was no earlier patch there"));
    const auto first = Output();
    // The sheet is also stored under a name with a suffix, which is looked up by its prefix. The
    // dot at the end of the prefix keeps the plain xresourcesheet.bytes from matching.
    const auto firstSheet = std::ranges::find_if(
        first, [](const auto& file) { return file.first.starts_with("patch/Android/xresourcesheet.bytes."); });
    ASSERT_NE(firstSheet, first.end());

    // One file goes, one comes and one changes, to match the three counts of 1 expected below.
    Files::Remove(sandbox.Path("content/resources/Data/Old.txt"));
    sandbox.Write("content/resources/Data/New.txt", "new");
    sandbox.Write("content/resources/Heroes/Knight.json", R"({"class": "SceneObject", "name": "Knight"})");
    ASSERT_EQ(Pack(), 0) << errors;
    EXPECT_THAT(said, testing::HasSubstr("entries against 490007: 1 added, 1 changed, 1 removed; a client of "
                                         "490007 fetches "));
    // substr(6) drops "patch/", as the packer names kept files relative to the patch folder.
    EXPECT_THAT(said, testing::HasSubstr("Kept for clients of 490007 until the next pack: " +
                                         firstSheet->first.substr(6) + ", Android/data/old.txt"));
    auto second = Output();
    EXPECT_EQ(second.at(firstSheet->first), firstSheet->second);
    EXPECT_EQ(second.at("patch/Android/data/old.txt"), first.at("patch/Android/data/old.txt"));

    // Nothing has changed since the second pack, so the counts are zero. The files kept for the
    // first pack's clients last for one further pack and are dropped by this one.
    ASSERT_EQ(Pack(), 0) << errors;
    EXPECT_THAT(said, testing::HasSubstr("0 added, 0 changed, 0 removed; a client of 490007 fetches 0 bytes"));
    const auto third = Output();
    EXPECT_FALSE(third.contains(firstSheet->first));
    EXPECT_FALSE(third.contains("patch/Android/data/old.txt"));
}

/// Made by a tool on the machine, as the files of other tools are. Empty, with a failure that names what to install,
/// when the tool is missing.
std::string MakeJpeg(const Sandbox& sandbox, std::vector<std::string> options) {
    constexpr const char* tool = "/usr/bin/cjpeg";
    if (!Files::Exists(tool)) {
        // An ASSERT_ macro returns void and cannot be used in a function that returns a string, so
        // the failure is added by hand and the function goes on to return.
        ADD_FAILURE() << tool << " is missing: install libjpeg-turbo-progs, which packages.txt lists";
        return {};
    }
    // Eight by eight grey pixels.
    const std::string input = sandbox.Write("grey.pgm", "P5 8 8 255\n" + std::string(64, '\x80'));
    const std::string output = sandbox.Path("made.jpg");
    // The input file has to follow the switches on the command line, so the caller's options stay
    // in front.
    options.insert(options.end(), {"-outfile", output, input});
    EXPECT_EQ(Process(tool, options).Wait(), 0);
    return Files::Read(output);
}

TEST_F(PackerTest, AFileThatIsNotReadSaysWhatItIs) {
    std::string twelveBits = MakeJpeg(sandbox, {});
    // FF C0 starts the frame header. Two bytes of length follow, then the bits per sample at
    // offset 4, which is raised from 8 to 12. An empty string, as when the tool is missing, has no
    // such marker and stays as it is.
    if (const size_t frame = twelveBits.find("\xFF\xC0"); frame != twelveBits.npos) twelveBits[frame + 4] = 12;
    // A PNG whose header claims 100000 × 100000 pixels.
    std::string huge = SolidPng(2, 2, Color::White());
    // Width and height follow the 8-byte signature, the chunk's length and its "IHDR" tag, so they
    // begin at byte 16. Each is four bytes, high byte first: 00 01 86 A0 is 100000. The explicit
    // length 8 is needed because the literal begins with a zero byte.
    huge.replace(16, 8, std::string("\0\x01\x86\xA0\0\x01\x86\xA0", 8));
    // A BDF font with one 8 by 8 glyph. It is stored below as Bitmap.ttf, so the message must come
    // from the contents and not from the extension.
    const std::string bitmapFont = R"(STARTFONT 2.1
FONT -ringside-test-medium-r-normal--8-80-75-75-c-80-iso10646-1
SIZE 8 75 75
FONTBOUNDINGBOX 8 8 0 0
STARTPROPERTIES 2
FONT_ASCENT 8
FONT_DESCENT 0
ENDPROPERTIES
CHARS 1
STARTCHAR A
ENCODING 65
SWIDTH 1000 0
DWIDTH 8 0
BBX 8 8 0 0
BITMAP
FF
81
81
81
81
81
81
FF
ENDCHAR
ENDFONT
)";
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"Arithmetic.jpg", MakeJpeg(sandbox, {"-arithmetic"}),
         "the image Arithmetic.jpg cannot be read: it is an arithmetic-coded JPEG, and arithmetic-coded JPEG is not "
         "read"},
        {"Deep.jpg", twelveBits, "the image Deep.jpg cannot be read: it is a 12-bit JPEG, and only 8-bit JPEG is read"},
        {"Huge.png", huge,
         "the image Huge.png cannot be read: it is 100000 by 100000 pixels, larger than 8192 pixels a side"},
        {"Bitmap.ttf", bitmapFont, "Bitmap.ttf: the font cannot be used: it has no outlines, only bitmaps"},
    };
    for (const auto& [file, bytes, message] : cases) {
        const std::string path = sandbox.Write("content/resources/" + file, bytes);
        EXPECT_EQ(Pack(), 1) << file;
        EXPECT_THAT(errors, testing::HasSubstr(message));
        // A file left behind would make the next case, and the good pack at the end, fail for the
        // wrong reason.
        Files::Remove(path);
    }
    // An ordinary JPEG of the same tool is read.
    sandbox.Write("content/resources/Plain.jpg", MakeJpeg(sandbox, {}));
    EXPECT_EQ(Pack(), 0) << errors;
}

TEST_F(PackerTest, AFolderOfOtherFilesIsNeverReplaced) {
    // Here the package folder is the content folder itself, so replacing it would delete the
    // sources.
    EXPECT_EQ(Pack("content"), 1);
    EXPECT_TRUE(Files::Exists(sandbox.Path("content/pack.json")));
}

}  // namespace
}  // namespace ringside
