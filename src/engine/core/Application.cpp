/*
 * Answers where a run keeps its files, whether it can write there and with what status it ends.
 * The answers come from the launch options and two facts held by the Application service: the
 * status asked for and whether a script failed.
 */
#include "engine/core/Application.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Files.h"

namespace ringside {

void Application::Describe(Class<Application>& c) {
    c.Function("Quit", &Quit, 0).StaticProperty("dataFolder", &DataFolder).StaticProperty("isHeadless", [] {
        return Options().headless;
    });
}

std::string Application::LocalFile(std::string_view name) {
    return Files::Join(Files::Join(DataFolder(), localFolderName), name);
}

std::string Application::StreamingFolder() {
    return Files::Join(Options().packageFolder, "streaming");
}

std::string Application::DataFolderProblem() {
    // A missing folder is made when it is first needed, so it is the nearest one that exists that must take it.
    std::string folder = DataFolder().empty() ? "." : DataFolder();
    struct stat status{};
    while (stat(folder.c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
        const std::string_view parent = Files::FolderOf(folder);
        std::string next = parent.empty() ? "." : std::string(parent);
        // A folder that is its own parent ends the climb, which would otherwise never stop.
        if (next == folder) break;
        folder = std::move(next);
    }
    // Asked again because the loop also ends on other errors, such as a denied search, and `errno`
    // must belong to this folder.
    if (stat(folder.c_str(), &status) != 0) return fmt::format("{}: {}", folder, std::strerror(errno));
    if (!S_ISDIR(status.st_mode)) return fmt::format("{} is not a folder", folder);
    // Making an entry in a folder takes both write and search permission.
    if (access(folder.c_str(), W_OK | X_OK) != 0) return fmt::format("{}: {}", folder, std::strerror(errno));
    return {};
}

void Application::Quit(int status) {
    if (!IsQuitting()) Get()._quitStatus = status;
}

int Application::ExitStatus() {
    const int asked = Get()._quitStatus.value_or(0);
    // A headless run with a script error turns 0 into 1. A status of 3 stays 3, and a run with a
    // window keeps its 0.
    return asked == 0 && Options().headless && Get()._metScriptError ? 1 : asked;
}

void LogFailure(const std::exception& error) {
    Log::Write(LogLevel::Error, error.what());
    if (dynamic_cast<const ScriptError*>(&error)) Application::NoteScriptError();
}

}  // namespace ringside
