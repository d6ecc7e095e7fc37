#pragma once

#include "engine/core/Class.h"

namespace ringside {

/// The player's choices and the scripts' small settings. Changes stay in memory until `Save`.
class XPrefs : public Object {
public:
    struct PrefsData {
        static void Describe(Class<PrefsData>& c);

        std::map<std::string, int> IntPrefs;
        std::map<std::string, std::string> StrPrefs;
    };

    /// In the data folder.
    static constexpr std::string_view fileName = "preferences";

    static void Describe(Class<XPrefs>& c);

    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);

    /// Replaces what is in memory. A missing file changes nothing, and neither does a broken one, which is logged.
    static void Load();
    /// A failure is logged and leaves the old file whole.
    static void Save();
    /// Forgets everything, on disk too.
    static void Clear();
};

}  // namespace ringside
