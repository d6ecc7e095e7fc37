/*
 * Hands a web address to the system's browser through SDL and keeps a record of it. A headless run
 * skips the browser but records all the same.
 */
#include "engine/device/UrlOpener.h"

#include "engine/core/Application.h"
#include "engine/core/Text.h"
#include "engine/device/Sdl.h"

namespace ringside {
namespace {

bool IsWebAddress(std::string_view address) {
    const std::string lower = Text::ToLower(address);
    // The parameter is unsigned so that UTF-8 bytes above 0x7F do not turn negative and count as
    // controls. A space is refused too.
    const auto isControl = [](unsigned char c) { return c <= ' ' || c == 0x7F; };
    return (lower.starts_with("http://") || lower.starts_with("https://")) && std::ranges::none_of(address, isControl);
}

}  // namespace

bool UrlOpener::Open(const std::string& address) {
    if (!IsWebAddress(address)) {
        Log::Error("\"{}\" is no web address and is not opened", address);
        return false;
    }
    if (!Application::Options().headless && Sdl().OpenURL(address.c_str()) != 0) {
        Log::Error("{} could not be opened: {}", address, Sdl().GetError());
        return false;
    }
    Service<UrlOpener>()._opened.push_back(address);
    return true;
}

}  // namespace ringside
