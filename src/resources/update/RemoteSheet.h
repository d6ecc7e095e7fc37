#pragma once

#include "resources/update/XUpdater.h"

namespace ringside {

/// Fetches the update server's sheet from the platform's folder `root`: zipped and checked, or as plain text when
/// `checksum` is 0. None, after logging why, when it cannot be had or is malformed in any way.
Task<std::optional<XResourceSheet::XSheetInfo>> FetchRemoteSheet(std::string root, uint32_t checksum,
                                                                 XUpdater::Callback callback);

}  // namespace ringside
