#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "resources/XSheet/XResourceSheet.h"

namespace ringside {

/// Bytes by relative file name.
using FileMap = std::map<std::string, std::string>;

/// One version of a game: read from its folder, checked, and sorted into the places where it will lie.
struct Content {
    struct Pack {
        XResourceSheet::XCacheType cacheType = XResourceSheet::XCacheType::None;
        /// By lower-case name.
        FileMap files;
        std::vector<std::string> scenes;
        /// All that it needs, directly or not.
        std::set<std::string> dependencies;
    };

    /// Reads the folders as one, each later file in the place of an earlier one of its name. Every asset is loaded as
    /// the client would load it, in an engine of its own, and the first fault throws.
    static Content Read(const std::vector<std::string>& folders);

    std::string settings;
    /// The folder of the settings' platform on the update server.
    std::string platformFolder;
    /// Bytecode by asset name.
    FileMap scripts;
    /// Pages that are published beside the patch as they are.
    FileMap site;
    /// Every resource that is in no pack.
    FileMap builtIn;
    /// Those of `builtIn` that the sheet lists, so that an update can replace them.
    std::vector<std::string> looseFiles;
    std::map<std::string, Pack> packs;
    /// The pack.json that sorted it; empty when there is none.
    std::string planFile;
    /// For each pattern of it that matches no resource, a message that names it.
    std::vector<std::string> unusedPatterns;
};

}  // namespace ringside
