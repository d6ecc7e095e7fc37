/*
 * Opens libcurl at run time, fills a table with its functions and starts it, once for the whole
 * process.
 */
#include "engine/net/Curl.h"

#include "engine/core/Error.h"
#include "engine/core/SharedLibrary.h"

namespace ringside {
namespace {

CurlLibrary Open() {
    CurlLibrary functions{};
    RINGSIDE_FIND_FUNCTIONS(RINGSIDE_CURL_FUNCTIONS, "libcurl.so.4")
    if (const CURLcode started = functions.global_init(CURL_GLOBAL_DEFAULT); started != CURLE_OK) {
        throw Error("the network library cannot start: {}", functions.easy_strerror(started));
    }
    return functions;
}

}  // namespace

const CurlLibrary& Curl() {
    // Threads that arrive together on the first call wait here for a single `Open`.
    static const CurlLibrary library = Open();
    return library;
}

}  // namespace ringside
