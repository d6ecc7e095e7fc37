/*
 * Serves a folder over HTTPS from a thread of its own and lets a test alter each reply. A request
 * goes from the handler to `Answer`, which has `ReplyTo` read the file, record the request and
 * call the meddler, and then sends the body in the way the reply asks for. The test's thread and
 * the server's threads share the meddler and the recorded requests, both under one mutex.
 * `TestServer` itself adds what a client needs to connect: the address, the root certificate and
 * the key.
 */
#include "support/TestServer.h"

#include <httplib.h>

#include <csignal>
#include <utility>

#include "engine/core/Digest.h"
#include "engine/core/Files.h"

namespace ringside {

struct TestServer::Running {
    Running(std::string served, const ServerIdentity& identity)
        : folder(std::move(served)), server(identity.GetCertificate(), identity.GetKey()) {
        // Writing to a connection that the client has closed would otherwise end the whole test
        // program.
        std::signal(SIGPIPE, SIG_IGN);
        // The high count, 1048576 requests, keeps a connection from being closed for its number of
        // requests, while an idle one is dropped after a second.
        server.set_keep_alive_max_count(1 << 20).set_keep_alive_timeout(1).set_tcp_nodelay(true);
        server.Get(".*", [this](const httplib::Request& in, httplib::Response& out) { Answer(in, in.body, out); });
        server.Post(".*", [this](const httplib::Request& in, httplib::Response& out) {
            std::string body = in.body;
            // The parts of a form arrive apart from the body. They are written out so that a test
            // can compare text: "[file|a.txt|hi]".
            for (const auto& [name, part] : in.files)
                body += fmt::format("[{}|{}|{}]", name, part.filename, part.content);
            Answer(in, body, out);
        });
        // The system picks a free port. Binding before the thread starts means that the port is
        // known once the constructor returns.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }

    ~Running() {
        // Must be set before the join, because the slow and endless replies end only when they see
        // it.
        closing = true;
        server.stop();
        thread.join();
    }

    Reply ReplyTo(const Request& request) {
        Reply reply;
        // The path starts with "/", so it is joined as it is. Without a folder, every request
        // starts out as a 404.
        if (!folder.empty() && Files::Exists(folder + request.path)) {
            reply.body = Files::Read(folder + request.path);
        } else {
            reply.status = 404;
        }
        // Held while the meddler runs, so a meddler must not call `Meddle` or `TakeRequests`,
        // which would wait for the same mutex for ever.
        std::lock_guard lock(mutex);
        requests.push_back(request);
        if (meddler) meddler(request, reply);
        return reply;
    }

    void Answer(const httplib::Request& in, const std::string& body, httplib::Response& out) {
        // The providers below run after this function has returned, so they share ownership of the
        // reply.
        const auto reply =
            std::make_shared<Reply>(ReplyTo({in.path, {in.headers.begin(), in.headers.end()}, body, in.remote_port}));
        out.status = reply->status;
        out.headers = {reply->headers.begin(), reply->headers.end()};
        // Without a body no provider is set, and `delivery` has no effect.
        if (reply->body.empty()) return;
        if (reply->delivery == Reply::Delivery::Endless) {
            // Chunked, so no length is announced; the provider is called again for as long as it
            // returns true.
            out.set_chunked_content_provider("text/plain", [this, reply](size_t, httplib::DataSink& sink) {
                return !closing && sink.write(reply->body.data(), reply->body.size());
            });
            return;
        }
        // The full length is announced, so a client can tell that a cut body is short.
        out.set_content_provider(reply->body.size(), "text/plain",
                                 [this, reply](size_t offset, size_t size, httplib::DataSink& sink) {
                                     switch (reply->delivery) {
                                         case Reply::Delivery::Trickle:
                                             // A tenth of a second, so a body of 10 bytes takes
                                             // about one second.
                                             usleep(100000);
                                             return !closing && sink.write(reply->body.data() + offset, 1);
                                         case Reply::Delivery::Whole:
                                             return sink.write(reply->body.data() + offset, size);
                                         default:
                                             // Of 100 bytes, 50 are sent. `Cut` then skips the
                                             // loop, `Stalled` waits in it until the server
                                             // closes, and returning false ends the connection.
                                             sink.write(reply->body.data(), size / 2);
                                             while (reply->delivery == Reply::Delivery::Stalled && !closing)
                                                 usleep(1000);
                                             return false;
                                     }
                                 });
    }

    std::string folder;
    httplib::SSLServer server;
    int port = 0;
    std::atomic<bool> closing = false;
    std::mutex mutex;
    Meddler meddler;
    std::vector<Request> requests;
    std::thread thread;
};

TestServer::TestServer(std::string folder, const ServerIdentity::Options& identity)
    : _identity(identity), _running(std::make_unique<Running>(std::move(folder), _identity)) {
    Files::Write(RootFile(), _identity.GetRoot());
}

// Defined here because `Running` must be complete where it is deleted. `_running` is the last
// member and so goes first, while the identity and the files still exist.
TestServer::~TestServer() = default;

void TestServer::Meddle(Meddler meddler) {
    std::lock_guard lock(_running->mutex);
    _running->meddler = std::move(meddler);
}

std::vector<TestServer::Request> TestServer::TakeRequests() {
    std::lock_guard lock(_running->mutex);
    return std::exchange(_running->requests, {});
}

std::string TestServer::Url() const {
    return fmt::format("https://127.0.0.1:{}/", _running->port);
}

std::string TestServer::PinnedKey() const {
    // The first call only measures. The second writes and moves the pointer along, hence the
    // separate `out`.
    std::string key(i2d_PublicKey(_identity.GetKey(), nullptr), '\0');
    auto* out = reinterpret_cast<unsigned char*>(key.data());
    i2d_PublicKey(_identity.GetKey(), &out);
    return Digest::ToBase64(key);
}

std::string TestServer::Settings(std::string_view more) const {
    // Doubled braces stand for single ones in the result, and the comma appears only when `more`
    // has something to add.
    return fmt::format(R"({{"patchRoot": "{}", "caFile": "{}"{}{}}})", Url(), RootFile(), more.empty() ? "" : ", ",
                       more);
}

}  // namespace ringside
