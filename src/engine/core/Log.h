#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>
#include <vector>

namespace ringside {

enum class LogLevel { Info, Warning, Error };

/// The engine's log. Lines go to standard error; any thread may write.
namespace Log {

void Write(LogLevel level, std::string_view message);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace Log

/// While one of these lives, the log goes to it instead of standard error. They nest.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string message;
    };

    LogCapture();
    LogCapture(const LogCapture&) = delete;
    ~LogCapture();

    /// The lines written since the last call.
    std::vector<Line> Take();

private:
    friend void Log::Write(LogLevel, std::string_view);

    LogCapture* _outer;
    std::vector<Line> _lines;
};

}  // namespace ringside
