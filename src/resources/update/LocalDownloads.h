#pragma once

#include <deque>
#include <string>

#include "resources/XSheet/XResourceSheet.h"

namespace ringside {

/// Where a pack or a file is installed.
std::string InstallPathOf(const XResourceSheet::XEntry& entry);

/// Notes, before an update makes any of them, the scratch files that it may leave when it is stopped, so that the
/// next start removes those and no other file.
void ListScratchFiles(const std::deque<XResourceSheet::XEntryDiff>& queue);

/// Removes every scratch file that an update leaves in the data folder when it is stopped.
void RemoveScratchFiles();
/// Removes those that `ListScratchFiles` named, and then the list.
void RemoveListedScratchFiles();

/// Each downloaded entry of the local sheet whose file is missing or, for one that was not unpacked, has another size
/// than the sheet gives. Reads only.
std::vector<std::string> FindDamagedDownloads();

/// Unlists those from the local sheet, so that the next update fetches them again.
void UnlistDownloads(const std::vector<std::string>& names);

}  // namespace ringside
