#pragma once

#include <string>
#include <string_view>

namespace ringside {

/// Compiles a script, keeping `fileName` and its line numbers for tracebacks. The same source always gives the same
/// bytes. A syntax error throws, with the file and the line.
std::string CompileLua(std::string_view source, const std::string& fileName);

}  // namespace ringside
