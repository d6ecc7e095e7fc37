#pragma once

namespace ringside {

/// Removes every scratch file that an update leaves in the data folder when it is stopped.
void RemoveScratchFiles();

/// Unlists from the local sheet each downloaded entry whose file is missing or, for one that was not unpacked, has
/// another size than the sheet gives, so that the next update fetches it again. True when it unlisted any.
bool UnlistDamagedDownloads();

}  // namespace ringside
