#pragma once

#include <stdexcept>

#include "engine/core/Log.h"

namespace ringside {

/// What the engine and the game throw. It stops at the nearest callback, task or Lua call.
///
/// Catch `std::exception`, never `...`: Lua's own errors unwind through C++ frames and must pass.
class Error : public std::runtime_error {
public:
    template <class... Args>
    explicit Error(fmt::format_string<Args...> format, Args&&... args)
        : std::runtime_error(fmt::format(format, std::forward<Args>(args)...)) {}
};

/// Runs one callback of a dispatch loop. An error is logged and ends only that callback, with the result false.
template <class Callback>
bool Guarded(Callback&& callback) {
    try {
        callback();
        return true;
    } catch (const std::exception& error) {
        Log::Write(LogLevel::Error, error.what());
        return false;
    }
}

}  // namespace ringside
