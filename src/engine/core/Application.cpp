#include "engine/core/Application.h"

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

void Application::Quit(int status) {
    if (!IsQuitting()) Get()._quitStatus = status;
}

int Application::ExitStatus() {
    const int asked = Get()._quitStatus.value_or(0);
    return asked == 0 && Options().headless && Get()._metScriptError ? 1 : asked;
}

void LogFailure(const std::exception& error) {
    Log::Write(LogLevel::Error, error.what());
    if (dynamic_cast<const ScriptError*>(&error)) Application::NoteScriptError();
}

}  // namespace ringside
