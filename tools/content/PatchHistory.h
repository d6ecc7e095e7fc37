#pragma once

#include <optional>

#include "content/Content.h"

namespace ringside {

/// What a published patch offers a client: its version, where its zipped sheet lies and every entry of that sheet.
struct PatchOffer {
    struct Entry {
        uint32_t checksum = 0;
        /// Bytes to download.
        uint64_t size = 0;
    };

    /// Reads the patch in `files`, by paths relative to the patch folder.
    static PatchOffer Of(const FileMap& files, std::string_view platformFolder);
    /// Reads the patch that `folder` holds; none when it holds none, or one that cannot be read.
    static std::optional<PatchOffer> Published(const std::string& folder, std::string_view platformFolder);

    int version = 0;
    /// The paths of what a client may fetch once it has read the version document.
    std::string sheetPath;
    uint64_t sheetSize = 0;
    std::map<std::string, Entry> entries;
};

/// What a new patch changes against the one it replaces, as a publisher wants to hear it.
struct PatchChange {
    PatchChange(const PatchOffer& before, const PatchOffer& after);

    /// "entries against 490006: 3 added, 1 changed, 2 removed; a client of 490006 fetches 12345 bytes"
    std::string Describe() const;

    int fromVersion;
    std::vector<std::string> added, changed, removed;
    uint64_t bytesToFetch = 0;
    /// What a client of the earlier version may still fetch and the new patch would not hold: the earlier sheet and the
    /// entries that are gone. Changed entries cannot be kept, since they keep their paths.
    std::vector<std::string> stillFetched;
};

}  // namespace ringside
