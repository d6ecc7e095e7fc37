#pragma once

#include "engine/core/Services.h"

namespace ringside {

/// What a run is started with.
struct LaunchOptions {
    /// Read-only: the built-in resources, the streaming folder and the settings.
    std::string packageFolder;
    std::string dataFolder;
    /// Laid over the package's settings.json in this order: a file, then a JSON object. Either may be empty.
    std::string settingsFile;
    std::string settingsText;
    /// Draw off screen, play no sound, and advance time by exactly one frame time per frame.
    bool headless = false;
    /// Quit after this many frames; 0 for never.
    int frames = 0;
    /// Where the last frame is saved as a PNG, in a folder that exists; empty for nowhere.
    std::string screenshotFile;
};

/// The running program: its folders and its end.
class Application {
public:
    /// The one folder in the data folder for files of the engine and of the platform services. No download lands there.
    static constexpr std::string_view localFolderName = "local";

    static void Describe(Class<Application>& c);

    static const LaunchOptions& Options() { return Get().options; }
    static const std::string& DataFolder() { return Options().dataFolder; }
    static std::string LocalFile(std::string_view name);
    static std::string StreamingFolder();
    /// Why nothing can be kept in the data folder, in a reader's words; empty when it can be written, or made where it
    /// is missing. It asks the system and touches no file.
    static std::string DataFolderProblem();

    /// The current frame is the last. The first status given stands.
    static void Quit(int status = 0);
    static bool IsQuitting() { return Get()._quitStatus.has_value(); }

    /// A script failed and nothing caught it.
    static void NoteScriptError() { Get()._metScriptError = true; }
    static int ExitStatus();

    LaunchOptions options;

private:
    static Application& Get() { return Service<Application>(); }

    std::optional<int> _quitStatus;
    bool _metScriptError = false;
};

}  // namespace ringside
