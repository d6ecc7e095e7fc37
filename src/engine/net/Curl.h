#pragma once

#include <curl/curl.h>

#include "engine/core/SharedLibrary.h"

namespace ringside {

// clang-format off
#define RINGSIDE_CURL_FUNCTIONS(X)                                                                                     \
    X(curl_, global_init) X(curl_, easy_strerror) X(curl_, version_info) X(curl_, getdate) X(curl_, easy_init)         \
    X(curl_, easy_setopt) X(curl_, easy_getinfo) X(curl_, easy_cleanup) X(curl_, slist_append)                         \
    X(curl_, slist_free_all) X(curl_, multi_init) X(curl_, multi_add_handle) X(curl_, multi_remove_handle)             \
    X(curl_, multi_perform) X(curl_, multi_poll) X(curl_, multi_wakeup) X(curl_, multi_info_read)                      \
    X(curl_, multi_cleanup)
// clang-format on

/// The functions of libcurl that the network uses. The library is opened when it is first needed rather than linked:
/// its tree of some two dozen libraries would cost every start time before `main`, and memory, for nothing that the
/// first picture needs.
struct CurlLibrary {
    RINGSIDE_CURL_FUNCTIONS(RINGSIDE_FUNCTION_MEMBER)
};

/// Opens and starts the library on first use, from any thread, and keeps it for the process: its clean-up would pull
/// the TLS library from under everyone else. Throws when it is missing or does not start; the next call tries again.
const CurlLibrary& Curl();

}  // namespace ringside
