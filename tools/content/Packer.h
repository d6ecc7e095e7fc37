#pragma once

#include <string>

#include "common/XGameVersion.h"

namespace ringside {

struct PackOptions {
    std::string source;
    std::string packageFolder;
    /// Empty for no patch. The patch is of `source` with its folder "update" laid over it.
    std::string patchFolder;
    /// The version that the patch announces.
    int version = XGameVersion::code + 1;
};

/// Makes a package, and a folder for an update server, from a content folder; docs/content.md has the formats. The same
/// input gives the same bytes. A fault throws before any earlier output is touched. No engine may be running.
void Pack(const PackOptions& options);

}  // namespace ringside
