#pragma once

#include "engine/core/Background.h"
#include "engine/core/Files.h"
#include "engine/net/Curl.h"
#include "engine/net/Http.h"

struct x509_store_ctx_st;

namespace ringside {

/// One request as libcurl carries it out. Made on the main thread, which alone may read the settings, and from then on
/// touched only by the network's, which alone touches the library.
class HttpJob {
public:
    explicit HttpJob(HttpRequest request);
    HttpJob(const HttpJob&) = delete;

    /// Sets the request up in the library, before its transfer. Throws when the library cannot take it.
    CURL* Begin();
    CURL* GetHandle() const { return _handle.get(); }
    const std::shared_ptr<Http::Transfer>& GetTransfer() const { return _transfer; }

    /// Publishes the outcome.
    void Finish(CURLcode result);
    /// Publishes that the transfer could not start.
    void Fail(std::string error);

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
    void Publish();

    struct Release {
        void operator()(CURL* handle) const { Curl().easy_cleanup(handle); }
        void operator()(curl_slist* list) const { Curl().slist_free_all(list); }
    };

    Background::Ticket _inFlight = Service<Background>().BeginWork();
    HttpRequest _request;
    std::string _extraRoot;
    long _stallSeconds;
    std::shared_ptr<Http::Transfer> _transfer = std::make_shared<Http::Transfer>();
    std::optional<File> _download;
    uint64_t _received = 0;
    char _errorText[CURL_ERROR_SIZE] = {};
    std::unique_ptr<curl_slist, Release> _headers;
    std::unique_ptr<CURL, Release> _handle;
};

}  // namespace ringside
