#pragma once

#include <atomic>
#include <ctime>
#include <functional>

#include "engine/core/Task.h"

namespace ringside {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpResponse {
    /// In any letter case; null when there is none.
    const std::string* FindHeader(std::string_view name) const;
    /// The server's time, if it has said it in a way that can be read.
    std::optional<std::time_t> GetDate() const;

    /// Why no whole answer came; empty when one did, whatever its status.
    std::string networkError;
    int status = 0;
    HttpHeaders headers;
    std::string body;

    /// The network error, or else an error status as text; empty after a success.
    std::string GetError() const;
};

/// The callbacks run on the network's thread, so they hold and store only plain values.
struct HttpRequest {
    std::string url;
    /// Makes it a POST.
    std::optional<std::string> body;
    HttpHeaders headers;
    /// For the whole transfer, in seconds; 0 for none. Any transfer fails once it has received nothing for 30.
    double timeout = 0;
    /// The most that the body may hold. The transfer fails as soon as more would come, before it is stored; without
    /// a bound, a body that is not a download may hold 256 MiB.
    std::optional<uint64_t> maxBytes;
    /// Any other scheme then fails, also in a redirect.
    bool httpsOnly = false;
    /// The body goes to this file, which is created or emptied, and not into the response.
    std::string downloadPath;
    /// Or the body goes to this, block by block, on the network's thread. What it throws fails the transfer, with the
    /// error's text.
    std::function<void(std::string_view)> onBody;
    /// With it, the transfer fails once it has run slower than this, in bytes a second, over the stall time (the
    /// setting "stallSeconds", 30 by default).
    std::optional<double> minBytesPerSecond;

    /// Takes the place of the standard validation. It sees the server's own certificate as DER, before anything is
    /// sent. Implies `httpsOnly`.
    std::function<bool(std::string_view certificate)> validateCertificate;
    /// Hears the part of the body that has come, from 0 to 1, when the server says how long that is.
    std::function<void(float)> onProgress;
    std::function<void(const HttpResponse&)> onComplete;
};

/// HTTP and HTTPS on a thread of its own, with connections kept for the next request. Servers are validated against the
/// system's roots and the one in the setting "caFile"; nothing switches that off. Transfers end with the engine, at
/// once and without their `onComplete`.
class Http {
public:
    /// One request on its way.
    class Transfer {
    public:
        bool IsDone() const { return _done.load(std::memory_order_acquire); }
        float GetProgress() const { return _progress; }
        /// Only once it is done.
        const HttpResponse& GetResponse() const { return _response; }

    private:
        friend class HttpJob;
        friend class Http;

        HttpResponse _response;
        std::atomic<float> _progress = 0;
        std::atomic<bool> _done = false;
    };

    Http();
    ~Http();

    static std::shared_ptr<const Transfer> Start(HttpRequest request);
    /// Answers in a later frame.
    static Task<HttpResponse> Send(HttpRequest request);
    /// Holds the calling thread up, so give the request a time-out.
    static HttpResponse SendBlocking(HttpRequest request);

    /// A time-out for a transfer of that many bytes: the time that a connection may take to set up, then the bytes at
    /// the slowest rate that is still served (the setting "slowestBytesPerSecond", 16 KiB by default).
    static double DeadlineFor(uint64_t bytes);
    /// That slowest rate, in bytes a second.
    static double SlowestBytesPerSecond();
    /// How long a transfer may receive nothing, or run slower than it may, in seconds.
    static double StallSeconds();

    /// `text` with every byte percent-encoded but letters, digits, "-._~" and those of `kept`.
    static std::string Escape(std::string_view text, std::string_view kept = "");

private:
    class Worker;

    std::unique_ptr<Worker> _worker;
};

/// The key in a DER certificate as the certificate holds it, which for RSA is PKCS#1. Empty when there is none.
std::string PublicKeyOf(std::string_view certificate);

}  // namespace ringside
