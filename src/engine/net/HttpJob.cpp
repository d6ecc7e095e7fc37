#include "engine/net/HttpJob.h"

#include <openssl/ssl.h>

#include <cmath>

#include "engine/core/Crypto.h"
#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "engine/core/Text.h"

namespace ringside {
namespace {

constexpr int defaultStallSeconds = 30;
constexpr long maxRedirects = 8;
constexpr long receiveBufferBytes = 256 * 1024;
// Anything larger is a download, and belongs in a file.
constexpr size_t maxBodyBytes = 256 << 20;

HttpJob& JobAt(void* job) {
    return *static_cast<HttpJob*>(job);
}

// clang-format off
#define RINGSIDE_TLS_FUNCTIONS(X) X(, SSL_CTX_set_cert_verify_callback) X(, SSL_CTX_load_verify_file)
// clang-format on

/// The functions of the TLS library that a handshake calls back into. It is the one that libcurl has loaded.
struct TlsLibrary {
    RINGSIDE_TLS_FUNCTIONS(RINGSIDE_FUNCTION_MEMBER)
};

/// Throws when the library is missing.
const TlsLibrary& Tls() {
    static const TlsLibrary tls = RINGSIDE_LIBRARY(TlsLibrary, RINGSIDE_TLS_FUNCTIONS, "libssl.so.3");
    return tls;
}

}  // namespace

HttpJob::HttpJob(HttpRequest request)
    : _request(std::move(request)), _extraRoot(Settings::Get("caFile")), _stallSeconds(StallSeconds()) {}

CURL* HttpJob::Begin() {
    _handle.reset(Curl().easy_init());
    if (!_handle) throw Error("the network library cannot start a request");
    Curl().easy_setopt(GetHandle(), CURLOPT_ERRORBUFFER, _errorText);
    Curl().easy_setopt(GetHandle(), CURLOPT_NOSIGNAL, 1L);
    SetAddress();
    SetContent();
    SetLimits();
    SetTrust();
    return GetHandle();
}

void HttpJob::SetAddress() {
    const char* schemes = _request.httpsOnly || _request.validateCertificate ? "https" : "http,https";
    Curl().easy_setopt(GetHandle(), CURLOPT_URL, _request.url.c_str());
    Curl().easy_setopt(GetHandle(), CURLOPT_PROTOCOLS_STR, schemes);
    Curl().easy_setopt(GetHandle(), CURLOPT_REDIR_PROTOCOLS_STR, schemes);
    Curl().easy_setopt(GetHandle(), CURLOPT_FOLLOWLOCATION, 1L);
    Curl().easy_setopt(GetHandle(), CURLOPT_MAXREDIRS, maxRedirects);
    // A proxy from the environment would look for the local server on its own machine.
    if (_request.url.starts_with("https://127.0.0.1:")) Curl().easy_setopt(GetHandle(), CURLOPT_NOPROXY, "127.0.0.1");
}

void HttpJob::SetContent() {
    if (_request.body) {
        Curl().easy_setopt(GetHandle(), CURLOPT_POSTFIELDS, _request.body->data());
        Curl().easy_setopt(GetHandle(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_request.body->size()));
    }
    for (const auto& [name, value] : _request.headers) {
        _headers.reset(Curl().slist_append(_headers.release(), fmt::format("{}: {}", name, value).c_str()));
    }
    Curl().easy_setopt(GetHandle(), CURLOPT_HTTPHEADER, _headers.get());

    Curl().easy_setopt(GetHandle(), CURLOPT_BUFFERSIZE, receiveBufferBytes);
    Curl().easy_setopt(GetHandle(), CURLOPT_WRITEFUNCTION, OnBody);
    Curl().easy_setopt(GetHandle(), CURLOPT_WRITEDATA, this);
    Curl().easy_setopt(GetHandle(), CURLOPT_HEADERFUNCTION, OnHeader);
    Curl().easy_setopt(GetHandle(), CURLOPT_HEADERDATA, this);
    Curl().easy_setopt(GetHandle(), CURLOPT_NOPROGRESS, 0L);
    Curl().easy_setopt(GetHandle(), CURLOPT_XFERINFOFUNCTION, OnProgress);
    Curl().easy_setopt(GetHandle(), CURLOPT_XFERINFODATA, this);
}

int HttpJob::StallSeconds() {
    return std::max(1, Settings::Get<int>("stallSeconds", defaultStallSeconds));
}

void HttpJob::SetLimits() {
    // Refuses at once a body that says it is too large.
    if (_request.maxBytes) {
        Curl().easy_setopt(GetHandle(), CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(*_request.maxBytes));
    }
    Curl().easy_setopt(GetHandle(), CURLOPT_TIMEOUT_MS, static_cast<long>(CeilToInt(_request.timeout * 1000)));
    Curl().easy_setopt(GetHandle(), CURLOPT_CONNECTTIMEOUT, _stallSeconds);
    const double floor = std::max(1.0, _request.minBytesPerSecond.value_or(1));
    Curl().easy_setopt(GetHandle(), CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(std::ceil(floor)));
    Curl().easy_setopt(GetHandle(), CURLOPT_LOW_SPEED_TIME, _stallSeconds);
    // Otherwise a time-out, and the end of the program, would wait for a name lookup that hangs.
    Curl().easy_setopt(GetHandle(), CURLOPT_QUICK_EXIT, 1L);
}

void HttpJob::SetTrust() {
    // The handshake's callbacks must not throw, so what they call is opened here, where a failure fails the request.
    Tls();
    Crypto();
    Curl().easy_setopt(GetHandle(), CURLOPT_SSL_CTX_FUNCTION, OnSecureContext);
    Curl().easy_setopt(GetHandle(), CURLOPT_SSL_CTX_DATA, this);
    // The system's roots from their folder, where each is named by a hash and read only when a handshake asks for it.
    // The bundle beside it would be parsed whole, which costs the first handshake, and an exit that waits for it.
    const char* rootFolder = Curl().version_info(CURLVERSION_NOW)->capath;
    if (rootFolder && Files::IsFolder(rootFolder)) {
        Curl().easy_setopt(GetHandle(), CURLOPT_CAINFO, nullptr);
        Curl().easy_setopt(GetHandle(), CURLOPT_CAPATH, rootFolder);
    }
    if (!_request.validateCertificate) return;

    // The handler alone decides, for this request alone: no connection or session is inherited or passed on.
    Curl().easy_setopt(GetHandle(), CURLOPT_SSL_VERIFYHOST, 0L);
    Curl().easy_setopt(GetHandle(), CURLOPT_FRESH_CONNECT, 1L);
    Curl().easy_setopt(GetHandle(), CURLOPT_FORBID_REUSE, 1L);
    Curl().easy_setopt(GetHandle(), CURLOPT_SSL_SESSIONID_CACHE, 0L);
    Curl().easy_setopt(GetHandle(), CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
}

void HttpJob::Finish(CURLcode result) {
    HttpResponse& response = _transfer->_response;
    long status = 0;
    Curl().easy_getinfo(GetHandle(), CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);

    try {
        // An empty body never asked for its file.
        if (result == CURLE_OK && !_request.downloadPath.empty()) OpenDownload();
    } catch (const FileError& error) {
        response.networkError = error.what();
    }
    _download.reset();
    if (result != CURLE_OK && response.networkError.empty()) {
        response.networkError = *_errorText ? _errorText : Curl().easy_strerror(result);
    }

    if (result == CURLE_OK) _transfer->_progress = 1;
    Publish();
}

void HttpJob::Fail(std::string error) {
    _download.reset();
    _transfer->_response.networkError = std::move(error);
    Publish();
}

void HttpJob::Publish() {
    if (_request.onComplete) _request.onComplete(_transfer->_response);
    _transfer->_done.store(true, std::memory_order_release);
    _transfer->_done.notify_all();
}

size_t HttpJob::OnBody(char* bytes, size_t, size_t count, void* job) {
    HttpJob& self = JobAt(job);
    HttpResponse& response = self._transfer->_response;
    const bool isDownload = !self._request.downloadPath.empty() || self._request.onBody;
    try {
        self._received += count;
        if (self._received > self._request.maxBytes.value_or(isDownload ? UINT64_MAX : maxBodyBytes)) {
            throw Error("the answer is larger than {} bytes", self._request.maxBytes.value_or(maxBodyBytes));
        }
        if (self._request.onBody) {
            self._request.onBody({bytes, count});
        } else if (isDownload) {
            self.OpenDownload().Write({bytes, count});
        } else {
            response.body.append(bytes, count);
        }
        return count;
    } catch (const std::exception& error) {
        response.networkError = error.what();
        return CURL_WRITEFUNC_ERROR;
    }
}

size_t HttpJob::OnHeader(char* bytes, size_t, size_t count, void* job) {
    HttpHeaders& headers = JobAt(job)._transfer->_response.headers;
    const std::string_view line(bytes, count);
    if (line.starts_with("HTTP/")) {
        // Only the last answer's headers count, not those of a redirect.
        headers.clear();
    } else if (const size_t colon = line.find(':'); colon != line.npos) {
        headers.emplace_back(line.substr(0, colon), Text::Trim(line.substr(colon + 1)));
    }
    return count;
}

int HttpJob::OnProgress(void* job, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
    if (total <= 0) return 0;
    HttpJob& self = JobAt(job);
    const float progress = Clamp01(static_cast<float>(static_cast<double>(received) / static_cast<double>(total)));
    if (self._transfer->_progress.exchange(progress) != progress && self._request.onProgress) {
        self._request.onProgress(progress);
    }
    return 0;
}

CURLcode HttpJob::OnSecureContext(CURL*, void* context, void* job) {
    const HttpJob& self = JobAt(job);
    auto* secure = static_cast<SSL_CTX*>(context);
    if (self._request.validateCertificate) {
        Tls().SSL_CTX_set_cert_verify_callback(secure, OnCertificate, job);
    } else if (!self._extraRoot.empty() && !Tls().SSL_CTX_load_verify_file(secure, self._extraRoot.c_str())) {
        return CURLE_SSL_CACERT_BADFILE;
    }
    return CURLE_OK;
}

int HttpJob::OnCertificate(X509_STORE_CTX* chain, void* job) {
    const CryptoLibrary& crypto = Crypto();
    const X509* certificate = crypto.X509_STORE_CTX_get0_cert(chain);
    std::string der(std::max(0, crypto.i2d_X509(certificate, nullptr)), '\0');
    auto* out = reinterpret_cast<unsigned char*>(der.data());
    const bool accepted =
        !der.empty() && crypto.i2d_X509(certificate, &out) > 0 && JobAt(job)._request.validateCertificate(der);
    crypto.X509_STORE_CTX_set_error(chain, accepted ? X509_V_OK : X509_V_ERR_CERT_REJECTED);
    return accepted;
}

File& HttpJob::OpenDownload() {
    return _download ? *_download : _download.emplace(_request.downloadPath, File::Mode::Write);
}

}  // namespace ringside
