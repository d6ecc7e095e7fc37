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

/// A script's error that its caller let out (`Delegate::CallOrThrow`), with the script's traceback. Once it is caught
/// outside every script, it counts as an error that no script caught.
class ScriptError : public Error {
public:
    explicit ScriptError(std::string_view message) : Error("{}", message) {}
};

/// Logs an error that ends a callback.
void LogFailure(const std::exception& error);

/// Runs one callback of a dispatch loop. An error is logged and ends only that callback, with the result false.
template <class Callback>
bool Guarded(Callback&& callback) {
    try {
        callback();
        return true;
    } catch (const std::exception& error) {
        LogFailure(error);
        return false;
    }
}

}  // namespace ringside
