/*
 * Runs HTTP transfers on one worker thread and hands their results to callers. `Start` wraps a
 * request in a job, keeps a shared handle to its transfer and queues the job; the worker adopts
 * it, drives it through libcurl's multi interface and finishes it. `Send` and `SendBlocking` both
 * wait on that handle, the one as a coroutine, the other by holding its thread. The mutex guards
 * the queue, while the running jobs are handled by the worker thread alone.
 */
#include "engine/net/Http.h"

#include "engine/core/Crypto.h"
#include "engine/core/Settings.h"
#include "engine/core/SharedLibrary.h"
#include "engine/core/Text.h"
#include "engine/net/HttpJob.h"

namespace ringside {

/// The network's thread. It drives every transfer through one pool of connections, and it alone opens the library, so
/// that no other thread waits for that.
class Http::Worker {
public:
    Worker() : _thread(&Worker::Run, this) {}

    ~Worker() {
        {
            // Set under the lock, so that a thread about to sleep in `RefuseAll` cannot miss it.
            std::lock_guard lock(_mutex);
            _closing = true;
            WakeUp();
        }
        _thread.join();
    }

    void Add(std::unique_ptr<HttpJob> job) {
        std::lock_guard lock(_mutex);
        _new.push_back(std::move(job));
        WakeUp();
    }

private:
    struct Release {
        void operator()(CURLM* pool) const { Curl().multi_cleanup(pool); }
    };

    /// With the lock held. Until there is a pool, the thread has yet to look at what is new, or it refuses all.
    void WakeUp() {
        if (_pool) Curl().multi_wakeup(_pool.get());
        _changed.notify_all();
    }

    void Run() {
        try {
            // The network library brings some thirty libraries, which the first picture does not need.
            DriverLoading::Await(std::chrono::milliseconds(500));
            std::unique_ptr<CURLM, Release> pool(Curl().multi_init());
            if (!pool) throw Error("the network library cannot start");
            // The pool is made without the lock, so that `Add` does not wait for the library to
            // open; the lock covers only the hand-over.
            const std::lock_guard lock(_mutex);
            _pool = std::move(pool);
        } catch (const std::exception& error) {
            return RefuseAll(error.what());
        }

        constexpr int longestSleepMilliseconds = 1000;
        while (!_closing) {
            AdoptNew();
            int running = 0;
            Curl().multi_perform(_pool.get(), &running);
            FinishEnded();
            // A job added since `AdoptNew` is not left waiting: its wake-up makes this poll return
            // at once, even when it came before the poll began.
            Curl().multi_poll(_pool.get(), nullptr, 0, longestSleepMilliseconds, nullptr);
        }
        // Handles leave the pool before their jobs are destroyed. These jobs end without `Finish`.
        for (const auto& [handle, job] : _running) Curl().multi_remove_handle(_pool.get(), handle);
        _running.clear();
    }

    /// Without the library no transfer starts, and each ends with the reason.
    void RefuseAll(const std::string& reason) {
        while (true) {
            std::unique_lock lock(_mutex);
            _changed.wait(lock, [&] { return _closing || !_new.empty(); });
            if (_closing) return;
            const std::vector<std::unique_ptr<HttpJob>> refused = std::exchange(_new, {});
            // A job's handler may start another.
            lock.unlock();
            for (const std::unique_ptr<HttpJob>& job : refused) job->Fail(reason);
        }
    }

    void AdoptNew() {
        std::vector<std::unique_ptr<HttpJob>> adopted;
        {
            const std::lock_guard lock(_mutex);
            // Taking the whole list out keeps the lock short, and a handler run by `Fail` below
            // can start another transfer without a deadlock.
            adopted = std::exchange(_new, {});
        }
        for (std::unique_ptr<HttpJob>& job : adopted) {
            try {
                CURL* handle = job->Begin();
                Curl().multi_add_handle(_pool.get(), handle);
                _running.emplace(handle, std::move(job));
            } catch (const std::exception& error) {
                job->Fail(error.what());
            }
        }
    }

    void FinishEnded() {
        int left = 0;
        while (const CURLMsg* message = Curl().multi_info_read(_pool.get(), &left)) {
            // Removing the handle makes the message invalid, so the result is copied first.
            const CURLcode result = message->data.result;
            const auto ended = _running.extract(message->easy_handle);
            Curl().multi_remove_handle(_pool.get(), ended.key());
            ended.mapped()->Finish(result);
        }
    }

    std::mutex _mutex;
    /// Wakes the thread while it has no pool.
    std::condition_variable _changed;
    std::unique_ptr<CURLM, Release> _pool;
    std::vector<std::unique_ptr<HttpJob>> _new;
    std::map<CURL*, std::unique_ptr<HttpJob>> _running;
    std::atomic<bool> _closing = false;
    // Declared last, so that the other members exist before `Run` starts.
    std::thread _thread;
};

const std::string* HttpResponse::FindHeader(std::string_view name) const {
    const std::string wanted = Text::ToLower(name);
    const auto found =
        std::ranges::find(headers, wanted, [](const auto& header) { return Text::ToLower(header.first); });
    return found == headers.end() ? nullptr : &found->second;
}

std::optional<std::time_t> HttpResponse::GetDate() const {
    const std::string* header = FindHeader("Date");
    // A missing header and a date that cannot be read both end up as -1.
    const std::time_t date = header ? Curl().getdate(header->c_str(), nullptr) : -1;
    return date < 0 ? std::nullopt : std::optional(date);
}

std::string HttpResponse::GetError() const {
    // After a 2xx status without a network error this returns the empty string.
    if (!networkError.empty() || (status >= 200 && status < 300)) return networkError;
    return fmt::format("the server answered with the status {}", status);
}

Http::Http() : _worker(std::make_unique<Worker>()) {}

Http::~Http() = default;

std::shared_ptr<const Http::Transfer> Http::Start(HttpRequest request) {
    Worker& worker = *Service<Http>()._worker;
    auto job = std::make_unique<HttpJob>(std::move(request));
    // Taken before the job is handed over, since the worker may finish and destroy it at any time
    // after that.
    std::shared_ptr<const Transfer> transfer = job->GetTransfer();
    worker.Add(std::move(job));
    return transfer;
}

Task<HttpResponse> Http::Send(HttpRequest request) {
    const auto transfer = Start(std::move(request));
    co_await NextFrame();
    co_await Until([&] { return transfer->IsDone(); });
    co_return transfer->GetResponse();
}

HttpResponse Http::SendBlocking(HttpRequest request) {
    const auto transfer = Start(std::move(request));
    // Not for a request's callbacks: they run on the thread that has to finish the transfer, so
    // this wait would never end.
    transfer->_done.wait(false, std::memory_order_acquire);
    return transfer->GetResponse();
}

double Http::DeadlineFor(uint64_t bytes) {
    // With the default settings 1 MiB gets 30 + 64 = 94 seconds.
    return StallSeconds() + static_cast<double>(bytes) / SlowestBytesPerSecond();
}

double Http::SlowestBytesPerSecond() {
    constexpr int defaultBytesPerSecond = 16 << 10;
    // At least 1, because `DeadlineFor` divides by it.
    return std::max(1, Settings::Get<int>("slowestBytesPerSecond", defaultBytesPerSecond));
}

double Http::StallSeconds() {
    return HttpJob::StallSeconds();
}

std::string Http::Escape(std::string_view text, std::string_view kept) {
    constexpr std::string_view unreserved = "-._~";
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The bound of 0x80 keeps the locale from making a letter of a higher byte: "é" in UTF-8
        // becomes "%C3%A9". A "/" stays as it is only when `kept` holds it.
        const bool isPlain = (byte < 0x80 && std::isalnum(byte)) || unreserved.find(c) != unreserved.npos;
        escaped += isPlain || kept.find(c) != kept.npos ? std::string(1, c) : fmt::format("%{:02X}", byte);
    }
    return escaped;
}

std::string PublicKeyOf(std::string_view certificate) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(certificate.data());
    const CryptoLibrary& crypto = Crypto();
    const std::unique_ptr<X509, decltype(&X509_free)> parsed(crypto.d2i_X509(nullptr, &bytes, std::ssize(certificate)),
                                                             crypto.X509_free);
    const ASN1_BIT_STRING* key = parsed ? crypto.X509_get0_pubkey_bitstr(parsed.get()) : nullptr;
    // The key belongs to the certificate, so its bytes are copied before that is freed. Data that
    // does not parse as a certificate gives an empty string.
    return key ? std::string(key->data, key->data + key->length) : "";
}

}  // namespace ringside
