#pragma once

#include "engine/core/Log.h"

namespace ringside {

/// The game's messages to the engine's log, behind one switch. Placeholders are numbered: "{0}", "{1}".
class GLog {
public:
    static inline bool Enable = true;

    template <class... Args>
    static void Log(fmt::format_string<Args...> format, Args&&... args) {
        if (Enable) Log::Info(format, std::forward<Args>(args)...);
    }

    template <class... Args>
    static void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
        if (Enable) Log::Warning(format, std::forward<Args>(args)...);
    }

    template <class... Args>
    static void LogError(fmt::format_string<Args...> format, Args&&... args) {
        if (Enable) Log::Error(format, std::forward<Args>(args)...);
    }
};

}  // namespace ringside
