/*
 * Sends a log line to the living tails and then to the innermost capture or, without one, to
 * standard error. Captures and tails register themselves while they live, and `logMutex` guards
 * both registrations and the stored lines.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace ringside {
namespace {

std::mutex logMutex;
LogCapture* capture = nullptr;
std::vector<LogTail*> tails;

const char* PrefixOf(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
        default: return "";
    }
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(logMutex);
    for (LogTail* tail : tails) {
        tail->_lines.push_back({level, std::string(message)});
        // Trimming after the push keeps a tail of size 0 empty.
        if (tail->_lines.size() > tail->_count) tail->_lines.pop_front();
    }
    if (capture) {
        capture->_lines.push_back({level, std::string(message)});
        return;
    }
    // Written under the lock, so lines from different threads do not mix.
    const std::string line = fmt::format("{}{}\n", PrefixOf(level), message);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

LogCapture::LogCapture() {
    std::lock_guard lock(logMutex);
    _outer = std::exchange(capture, this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(logMutex);
    // Captures must end in the reverse order of their creation, or this restores the wrong one.
    capture = _outer;
}

std::vector<LogCapture::Line> LogCapture::Take() {
    std::lock_guard lock(logMutex);
    return std::exchange(_lines, {});
}

LogTail::LogTail(size_t count) : _count(count) {
    std::lock_guard lock(logMutex);
    tails.push_back(this);
}

LogTail::~LogTail() {
    std::lock_guard lock(logMutex);
    std::erase(tails, this);
}

std::deque<LogCapture::Line> LogTail::GetLines() const {
    std::lock_guard lock(logMutex);
    return _lines;
}

}  // namespace ringside
