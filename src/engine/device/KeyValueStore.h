#pragma once

#include <map>
#include <string>

namespace ringside {

/// A few integers that outlast the run, kept in the data folder. A file that cannot be read counts as empty.
class KeyValueStore {
public:
    KeyValueStore();

    int GetInt(const std::string& key, int fallback = 0) const;
    void SetInt(const std::string& key, int value) { _values[key] = value; }

    /// Replaces the file whole. Throws when it cannot be written.
    void Flush() const;

private:
    std::string _path;
    std::map<std::string, int> _values;
};

}  // namespace ringside
