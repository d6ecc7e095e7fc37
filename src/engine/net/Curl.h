#pragma once

#include <curl/curl.h>

namespace ringside {

/// The functions of libcurl that the network uses. The library is opened when it is first needed rather than linked:
/// its tree of some two dozen libraries would cost every start time before `main`, and memory, for nothing that the
/// first picture needs.
struct CurlLibrary {
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_version_info) version_info;
    decltype(&curl_getdate) getdate;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_multi_wakeup) multi_wakeup;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_cleanup) multi_cleanup;
};

/// Opens and starts the library on first use, from any thread, and keeps it for the process: its clean-up would pull
/// the TLS library from under everyone else. Throws when it is missing or does not start; the next call tries again.
const CurlLibrary& Curl();

}  // namespace ringside
