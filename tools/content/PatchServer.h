#pragma once

#include <string>

namespace ringside {

/// Serves `folder` over HTTPS on loopback until the process ends, at `port` or at any free one for 0. Once it listens,
/// the root of its throw-away certificate is in `caFile` and its patch root is on standard output.
void ServePatch(const std::string& folder, const std::string& caFile, int port);

}  // namespace ringside
