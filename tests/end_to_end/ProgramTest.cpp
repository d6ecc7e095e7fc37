#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "content/Packer.h"
#include "engine/core/Files.h"
#include "engine/core/Text.h"
#include "support/Process.h"

namespace ringside {
namespace {

using testing::HasSubstr;

/// The store's age control writes this line as an error at every start.
constexpr std::string_view everyStart = "error: AntiAddiction. Init gameIdentifier=\n";

/// The log without that line.
std::string WithoutStartUpError(std::string log) {
    for (size_t at; (at = log.find(everyStart)) != log.npos;) log.erase(at, everyStart.size());
    return log;
}

/// The two programs as a developer runs them: a small game is packed, served and played.
class ProgramTest : public testing::Test {
protected:
    int Play(std::string_view main, std::vector<std::string> options = {}) {
        sandbox.Write("content/resources/Scenes/App.json",
                      R"({"class": "Scene", "children": [{"name": "App", "components": [{"class": "XApp"}]}]})");
        sandbox.Write("content/scripts/main.lua", main);
        Pack({sandbox.Path("content"), sandbox.Path("package"), sandbox.Path("patch")});

        const Process server("ringside-content",
                             {"serve", sandbox.Path("patch"), "--ca-file", sandbox.Path("root.pem")});
        EXPECT_TRUE(server.WaitFor("/patch/HotFix/\n"));
        options.insert(options.end(), {"--package", sandbox.Path("package"), "--data", sandbox.Path("data"),
                                       "--headless", "--frames", "200", "--ca-file", sandbox.Path("root.pem"),
                                       "--patch-root", std::string(Text::Trim(server.Output()))});
        Process client("ringside", options);
        const int status = client.Wait();
        output = client.Output();
        log = client.Errors();
        return status;
    }

    Sandbox sandbox;
    std::string output, log;
};

TEST_F(ProgramTest, TheExitStatusTellsHowItWent) {
    EXPECT_EQ(Play("function main() print(_ANDROID, _DEBUG, _DebugLog, XApp.GetFrameRate()) return true end"), 0);
    EXPECT_EQ(output, "true\tfalse\ttrue\t30\n");
    EXPECT_THAT(log, HasSubstr(everyStart));
    EXPECT_THAT(WithoutStartUpError(log), testing::Not(HasSubstr("error: ")));

    EXPECT_EQ(Play("function main() Application.Quit(5) end"), 5);
    EXPECT_THAT(log, HasSubstr("Lua main intialize failed."));

    // The error that stopped main stands first, with where it happened, and the system's own line comes after it.
    EXPECT_EQ(Play("function main()\n  local hero\n  return hero.name\nend"), 1);
    const size_t error = log.find("main.lua:3: attempt to index local 'hero' (a nil value)");
    EXPECT_NE(error, std::string::npos);
    EXPECT_THAT(log.substr(error), testing::ContainsRegex("stack traceback:\n\tmain.lua:3: in function 'main'\n"));
    EXPECT_GT(log.find("Lua main intialize failed."), error);

    EXPECT_EQ(Play("function main() require('UI/Gone') end"), 1);
    EXPECT_THAT(log, testing::AllOf(HasSubstr("Can't load bytecode x64 ui@gone"), HasSubstr("main.lua:1:")));

    EXPECT_EQ(Play("", {"--no-such-option"}), 2);
    EXPECT_EQ(Play("", {"--settings", sandbox.Write("bad.json", "[")}), 2);
    EXPECT_EQ(Process("ringside", {"--package", sandbox.Path("nowhere")}).Wait(), 2);
}

TEST_F(ProgramTest, ScriptsRestartTheClientInEveryWay) {
    EXPECT_EQ(Play(R"(
        function main()
            local boots = XPrefs.GetInt("boots") + 1
            XPrefs.SetInt("boots", boots)
            XLuaScript.AddLuaScript(SceneObject("Witness"), { OnDestroy = function() print("gone", boots) end })
            local app = XApp.GetSingleton()
            if boots == 1 then
                app:Restart()
                XRes.LoadSceneAsync("Scenes/App", function() print("a closed runtime is not called") end)
            elseif boots == 2 then
                app:RestartImmediate()
                print(XApp.GetSingleton(), select(2, pcall(XApp.GetLuaFunction, "main")))
                XRes.LoadScene("Scenes/App")
            elseif boots == 3 then
                XRes.LoadScene("Scenes/App")
            else
                app:teminalGame()
            end
            return true
        end)"),
              0);
    EXPECT_EQ(output, "nil\tmain.lua:12: XApp.GetLuaFunction: main\ngone\t2\ngone\t3\ngone\t4\n");
    EXPECT_THAT(WithoutStartUpError(log), testing::Not(HasSubstr("error: ")));
    EXPECT_THAT(Files::Read(sandbox.Path("data/preferences")), HasSubstr("\"boots\": 4"));
}

TEST(ProgramOptionsTest, AWrongValueStopsTheStartAndSaysWhatIsWrong) {
    Sandbox sandbox;
    sandbox.Write("package/settings.json", "{}");
    const std::string notPem = sandbox.Write("notes.txt",
                                             "-----BEGIN CERTIFICATE-----\nbm90IGEgY2VydGlmaWNhdGU=\n"
                                             "-----END CERTIFICATE-----\n");
    int settingsFiles = 0;
    const auto settings = [&](std::string_view json) {
        return sandbox.Write(fmt::format("settings{}.json", ++settingsFiles), json);
    };
    const struct {
        std::vector<std::string> options;
        std::string said;
    } cases[] = {
        {{"--patch-root", "notaurl"}, "--patch-root: the patch root must be an https:// address"},
        {{"--patch-root", "http://127.0.0.1/patch/"}, "not \"http://127.0.0.1/patch/\""},
        {{"--patch-root", "https://"}, "must be an https:// address"},
        {{"--ca-file", notPem}, fmt::format("--ca-file: {} holds no PEM certificate", notPem)},
        {{"--ca-file", sandbox.Path("none.pem")}, "none.pem"},
        {{"--frames", "0"}, "--frames: the number of frames is a whole number from 1 up, not \"0\""},
        {{"--frames", "-5"}, "not \"-5\""},
        {{"--frames", "abc"}, "not \"abc\""},
        {{"--frames", "2.5"}, "not \"2.5\""},
        {{"--screenshot", sandbox.Path("nowhere/x.png")},
         fmt::format("there is no folder {}", sandbox.Path("nowhere"))},
        {{"--screenshot", sandbox.Path("x.jpg")}, "its name ends in .png"},
        {{"--settings", settings("[")}, "settings1.json"},
        {{"--settings", settings(R"({"patchRoot": 5})")}, "patchRoot: expected a string, found number"},
        {{"--settings", settings(R"({"patchRoot": "http://host/"})")}, "the setting patchRoot: the patch root must be"},
        {{"--settings", settings(R"({"standIns": {"age": "18"}})")}, "standIns.age: expected"},
        {{"--settings", settings(R"({"stallSeconds": true})")}, "stallSeconds: expected"},
        {{"--settings", settings(fmt::format(R"({{"caFile": "{}"}})", notPem))}, "the setting caFile: "},
    };
    for (const auto& [options, said] : cases) {
        std::vector<std::string> arguments = {
            "--package", sandbox.Path("package"), "--data", sandbox.Path("data"), "--headless", "--frames", "1"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        Process client("ringside", arguments);
        EXPECT_EQ(client.Wait(), 2) << fmt::format("{}", fmt::join(options, " "));
        EXPECT_THAT(client.Output() + client.Errors(), HasSubstr(said)) << fmt::format("{}", fmt::join(options, " "));
    }
    EXPECT_FALSE(Files::Exists(sandbox.Path("nowhere")));
    EXPECT_FALSE(Files::Exists(sandbox.Path("data")));
}

TEST(ProgramOptionsTest, HelpSaysWhereThePackageAndTheDataAreByDefault) {
    Process help("ringside", {"--help"});
    EXPECT_EQ(help.Wait(), 0);
    EXPECT_THAT(help.Output(),
                testing::AllOf(HasSubstr("by default package/ beside the program, here /"),
                               HasSubstr("by default $XDG_DATA_HOME/ringside"), HasSubstr("an https:// address")));
}

TEST_F(ProgramTest, APlayerIsToldOnceThatProgressCannotBeSaved) {
    sandbox.Write("data", "a file where the data folder should be");
    EXPECT_EQ(Play("function main() XPrefs.SetInt('kept', 1) XPrefs.Save() return true end"), 0);
    const std::string notice = "Progress cannot be saved, because the data folder cannot be written: ";
    EXPECT_THAT(log, HasSubstr(notice + sandbox.Path("data") + " is not a folder"));
    EXPECT_EQ(log.find(notice), log.rfind(notice));
}

}  // namespace
}  // namespace ringside
