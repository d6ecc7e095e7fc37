#pragma once

#include <fmt/core.h>

#include <deque>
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

/// Keeps a copy of the last lines that were written while it lived.
class LogTail {
public:
    explicit LogTail(size_t count);
    LogTail(const LogTail&) = delete;
    ~LogTail();

    std::deque<LogCapture::Line> GetLines() const;

private:
    friend void Log::Write(LogLevel, std::string_view);

    size_t _count;
    std::deque<LogCapture::Line> _lines;
};

}  // namespace ringside
