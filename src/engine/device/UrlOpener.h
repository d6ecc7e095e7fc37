#pragma once

#include "engine/core/Services.h"

namespace ringside {

/// Shows web pages in the system's browser. A headless run only records the addresses.
class UrlOpener {
public:
    /// Logs and refuses anything but an http or https address. No shell sees it.
    static bool Open(const std::string& address);
    static const std::vector<std::string>& GetOpened() { return Service<UrlOpener>()._opened; }

private:
    std::vector<std::string> _opened;
};

}  // namespace ringside
