/*
 * Makes temporary folders for tests and finds what lies beside the running program.
 */
#include "support/Sandbox.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Files.h"

namespace ringside {

Sandbox::Sandbox() : _folder(std::filesystem::temp_directory_path() / "ringside-XXXXXX") {
    // `mkdtemp` replaces the six X's in place, so `_folder` then holds the real name.
    if (!mkdtemp(_folder.data())) throw FileError("create", _folder, errno);
}

Sandbox::~Sandbox() {
    Guarded([&] { Files::RemoveTree(_folder); });
}

std::string Sandbox::Path(std::string_view name) const {
    return name.empty() ? _folder : Files::Join(_folder, name);
}

std::string Sandbox::Write(std::string_view name, std::string_view bytes) const {
    Files::Write(Path(name), bytes);
    return Path(name);
}

std::string Built(std::string_view name) {
    // The link leads to the running program, so the working directory does not matter.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

}  // namespace ringside
