#include "engine/net/Curl.h"

#include "engine/core/Error.h"
#include "engine/core/SharedLibrary.h"

namespace ringside {
namespace {

CurlLibrary Open() {
    CurlLibrary curl{};
    SharedLibrary("libcurl.so.4")
        .Find(curl.global_init, "curl_global_init")
        .Find(curl.easy_strerror, "curl_easy_strerror")
        .Find(curl.version_info, "curl_version_info")
        .Find(curl.getdate, "curl_getdate")
        .Find(curl.easy_init, "curl_easy_init")
        .Find(curl.easy_setopt, "curl_easy_setopt")
        .Find(curl.easy_getinfo, "curl_easy_getinfo")
        .Find(curl.easy_cleanup, "curl_easy_cleanup")
        .Find(curl.slist_append, "curl_slist_append")
        .Find(curl.slist_free_all, "curl_slist_free_all")
        .Find(curl.multi_init, "curl_multi_init")
        .Find(curl.multi_add_handle, "curl_multi_add_handle")
        .Find(curl.multi_remove_handle, "curl_multi_remove_handle")
        .Find(curl.multi_perform, "curl_multi_perform")
        .Find(curl.multi_poll, "curl_multi_poll")
        .Find(curl.multi_wakeup, "curl_multi_wakeup")
        .Find(curl.multi_info_read, "curl_multi_info_read")
        .Find(curl.multi_cleanup, "curl_multi_cleanup");
    if (const CURLcode started = curl.global_init(CURL_GLOBAL_DEFAULT); started != CURLE_OK) {
        throw Error("the network library cannot start: {}", curl.easy_strerror(started));
    }
    return curl;
}

}  // namespace

const CurlLibrary& Curl() {
    static const CurlLibrary library = Open();
    return library;
}

}  // namespace ringside
