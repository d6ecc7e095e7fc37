#pragma once

#include <string>
#include <string_view>

namespace ringside {

/// A fresh folder that is removed with this object.
class Sandbox {
public:
    Sandbox();
    Sandbox(const Sandbox&) = delete;
    ~Sandbox();

    std::string Path(std::string_view name = "") const;
    /// Returns the file's path.
    std::string Write(std::string_view name, std::string_view bytes) const;

private:
    std::string _folder;
};

/// Something that the build puts beside the programs: "ringside", "package", "patch".
std::string Built(std::string_view name);

}  // namespace ringside
