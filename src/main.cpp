/*
 * Turns the command line into launch options, builds the engine, starts the client and returns the
 * outcome as the exit status. Parsing comes first and can end the program by itself. Options that
 * stand for settings are gathered as JSON text, while the others are written straight into the
 * launch options. Signal handlers are installed before the engine is built.
 */
#include <CLI/CLI.hpp>

#include <charconv>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "app/Client.h"
#include "engine/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Text.h"
#include "engine/net/HttpSettings.h"

using namespace ringside;

namespace {

// The exit status when the program never reaches its frame loop: a bad option, an absent package
// or a client that does not start.
constexpr int badStartStatus = 2;

// Follows Linux's link to the running executable, so the result does not depend on the working
// directory. If the link cannot be read, the path is empty and the result is the relative
// "package".
std::string DefaultPackageFolder() {
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path() / "package";
}

// An empty XDG_DATA_HOME counts as unset. Without HOME as well, the folder lies under the working
// directory.
std::string DefaultDataFolder() {
    if (const char* folder = std::getenv("XDG_DATA_HOME"); folder && *folder) return Files::Join(folder, "ringside");
    const char* home = std::getenv("HOME");
    return Files::Join(home ? home : ".", ".local/share/ringside");
}

/// A check of an option's value, which says what is wrong with it in the user's words, or nothing.
CLI::Validator Check(std::function<std::string(const std::string&)> problem) {
    return CLI::Validator(std::move(problem), "");
}

// Parsing must also reach the end of the text, so "12x" is refused although 12 was read. "0",
// "-3", an empty text and a number too large for an int are refused too.
std::string ProblemOfFrames(const std::string& text) {
    int frames = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frames);
    if (error != std::errc() || end != text.data() + text.size() || frames < 1) {
        return fmt::format("the number of frames is a whole number from 1 up, not \"{}\"", text);
    }
    return {};
}

// Runs during parsing, so a wrong name or folder is reported before the game starts and not when
// the last frame is saved. The ending is compared in lower case, so ".PNG" passes.
std::string ProblemOfScreenshot(const std::string& path) {
    if (Text::ToLower(Files::ExtensionOf(path)) != ".png") {
        return fmt::format("a screenshot is saved as PNG, so its name ends in .png: \"{}\" does not", path);
    }
    const std::string folder(Files::FolderOf(path));
    if (!folder.empty() && !Files::IsFolder(folder)) return fmt::format("there is no folder {}", folder);
    return {};
}

/// None when the program is to end with `status` instead.
std::optional<LaunchOptions> ParseOptions(int argc, char** argv, int& status) {
    // The default folders are filled in first because the help texts below quote them.
    LaunchOptions options{DefaultPackageFolder(), DefaultDataFolder()};
    std::map<std::string, std::string> settings;
    // The inner callback copies the key's pointer but refers to `settings`, so it must not outlive
    // this function. `program`, which holds the callbacks, is declared later and so destroyed
    // earlier.
    const auto setting = [&](const char* key) { return [&, key](const std::string& value) { settings[key] = value; }; };

    CLI::App program("Ringside, the client of a side-view idle action game.");
    // A later option overrides an earlier one, so that a wrapper can give defaults.
    program.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    program
        .add_option("--package", options.packageFolder,
                    fmt::format("The game's packed content; by default package/ beside the program, here {}",
                                options.packageFolder))
        ->type_name("DIR");
    program
        .add_option("--data", options.dataFolder,
                    fmt::format("Where downloads and preferences are kept; by default $XDG_DATA_HOME/ringside, or "
                                "~/.local/share/ringside without it, here {}",
                                options.dataFolder))
        ->type_name("DIR");
    program.add_option("--settings", options.settingsFile, "JSON laid over the package's settings.json")
        ->type_name("FILE")
        ->check(CLI::Validator(CLI::ExistingFile).description(""));
    program
        .add_option_function<std::string>("--patch-root", setting("patchRoot"),
                                          "The update server's folder, an https:// address; by default the setting "
                                          "patchRoot")
        ->type_name("URL")
        ->check(Check(HttpSettings::ProblemOfHttpsAddress));
    program
        .add_option_function<std::string>("--ca-file", setting("caFile"),
                                          "A PEM file of a further root certificate to trust")
        ->type_name("PEM")
        ->check(Check(HttpSettings::ProblemOfRootFile));
    program.add_flag("--headless", options.headless, "No window and no sound; every frame is one frame time long");
    program.add_option("--frames", options.frames, "Quit after this many frames; by default, never")
        ->type_name("N")
        ->check(Check(ProblemOfFrames));
    program.add_option("--screenshot", options.screenshotFile, "Save the last frame here, into a folder that exists")
        ->type_name("PNG")
        ->check(Check(ProblemOfScreenshot));

    try {
        program.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 also throws for --help, with exit code 0; `exit` prints the text or the message
        // and returns the code. Any other code becomes 2.
        status = program.exit(error) == 0 ? 0 : badStartStatus;
        return std::nullopt;
    }

    JsonWriter writer;
    writer.BeginObject();
    // An option that was not given has no entry, so the text names only what the command line
    // overrides.
    for (const auto& [key, value] : settings) writer.Key(key).String(value);
    options.settingsText = writer.EndObject().GetText();
    return options;
}

void QuitOnSignals() {
    // The lambda captures nothing, which lets it convert to the plain function pointer that
    // std::signal takes.
    for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { Engine::Interrupt(); });
    // Writing to a connection that the other side has closed then fails with an error instead of
    // ending the process.
    std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace

int main(int argc, char** argv) {
    // Holds the failed-start status until the client has started, so leaving the block below early
    // reports 2.
    int status = badStartStatus;
    const std::optional<LaunchOptions> options = ParseOptions(argc, argv, status);
    if (!options) return status;

    QuitOnSignals();
    Guarded([&] {
        if (!Files::IsFolder(options->packageFolder)) throw Error("there is no package at {}", options->packageFolder);
        Engine engine(*options, GetGameClasses());
        if (!StartClient()) return;
        // An error that ends the frame loop is no fault of the options.
        status = EXIT_FAILURE;
        status = engine.Run();
        EndAtOnce(status);
    });
    return status;
}
