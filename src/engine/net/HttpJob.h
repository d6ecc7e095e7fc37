#pragma once

#include <curl/curl.h>

#include "engine/core/Background.h"
#include "engine/core/Files.h"
#include "engine/net/Http.h"

struct x509_store_ctx_st;

namespace ringside {

/// One request as libcurl carries it out. Made on the main thread, and from then on touched only by the network's.
class HttpJob {
public:
    explicit HttpJob(HttpRequest request);
    HttpJob(const HttpJob&) = delete;

    CURL* GetHandle() const { return _handle.get(); }
    const std::shared_ptr<Http::Transfer>& GetTransfer() const { return _transfer; }

    /// Publishes the outcome.
    void Finish(CURLcode result);

    /// How long a transfer may receive nothing, and a connection take to set up.
    static int StallSeconds();

private:
    void SetAddress();
    void SetContent();
    void SetLimits();
    void SetTrust();

    static size_t OnBody(char* bytes, size_t, size_t count, void* job);
    static size_t OnHeader(char* bytes, size_t, size_t count, void* job);
    static int OnProgress(void* job, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t);
    static CURLcode OnSecureContext(CURL*, void* context, void* job);
    static int OnCertificate(x509_store_ctx_st* chain, void* job);

    File& OpenDownload();

    Background::Ticket _inFlight = Service<Background>().BeginWork();
    HttpRequest _request;
    std::string _extraRoot;
    std::shared_ptr<Http::Transfer> _transfer = std::make_shared<Http::Transfer>();
    std::optional<File> _download;
    uint64_t _received = 0;
    char _errorText[CURL_ERROR_SIZE] = {};
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> _headers{nullptr, curl_slist_free_all};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> _handle{curl_easy_init(), curl_easy_cleanup};
};

}  // namespace ringside
