/*
 * Serves a folder over HTTPS with a certificate made at each start. ServePatch binds the port,
 * writes the root certificate, prints the address and then blocks in the listening loop, where its
 * handler maps a request path to a file and SendFile streams it.
 */
#include "content/PatchServer.h"

#include <fmt/chrono.h>
#include <httplib.h>

#include <csignal>

#include "content/ServerIdentity.h"
#include "engine/core/Files.h"

namespace ringside {
namespace {

constexpr const char* loopback = "127.0.0.1";
constexpr std::string_view patchPath = "/patch/HotFix/";

/// In blocks, so that a large file starts at once and takes no memory.
void SendFile(const std::string& path, httplib::Response& response) {
    // Opened at the end, so that tellg gives the size; a failed open is caught below before that
    // size is used. The provider runs after SendFile has returned, so it shares ownership of the
    // stream.
    const auto file = std::make_shared<std::ifstream>(path, std::ios::binary | std::ios::ate);
    const auto size = static_cast<size_t>(file->tellg());
    if (!*file) throw FileError("read", path, errno);
    if (size == 0) return;
    response.set_content_provider(size, "application/octet-stream",
                                  [file](size_t at, size_t left, httplib::DataSink& sink) {
                                      char block[64 * 1024];
                                      file->seekg(static_cast<std::streamoff>(at));
                                      // A file of 150000 bytes goes out as 65536, 65536 and 18928.
                                      // A file that has shrunk meanwhile fails the read, which
                                      // ends the transfer.
                                      file->read(block, static_cast<std::streamsize>(std::min(left, sizeof(block))));
                                      return *file && sink.write(block, static_cast<size_t>(file->gcount()));
                                  });
}

}  // namespace

void ServePatch(const std::string& folder, const std::string& caFile, int port) {
    // By default, writing to a connection that the client has closed would end the process.
    std::signal(SIGPIPE, SIG_IGN);
    const ServerIdentity identity({});
    httplib::SSLServer server(identity.GetCertificate(), identity.GetKey());
    server.set_keep_alive_max_count(std::numeric_limits<int>::max());
    server.set_tcp_nodelay(true);
    server.Get(".*", [&](const httplib::Request& request, httplib::Response& response) {
        const std::string name = request.path.substr(request.path.starts_with(patchPath) ? patchPath.size() : 1);
        const bool exists = Files::StaysInside(name) && Files::Exists(Files::Join(folder, name));
        response.status = exists ? 200 : 404;
        response.set_header("Date", fmt::format("{:%a, %d %b %Y %T} GMT", fmt::gmtime(std::time(nullptr))));
        if (exists) SendFile(Files::Join(folder, name), response);
        Log::Info("serve: {} {}", response.status, request.path);
    });

    const int bound = port == 0 ? server.bind_to_any_port(loopback) : server.bind_to_port(loopback, port) ? port : -1;
    if (bound < 0) throw Error("cannot listen on port {}", port);
    // Written before the address is printed, so whoever waits for that line finds the root in
    // place.
    Files::Replace(caFile, identity.GetRoot());
    fmt::print("https://{}:{}{}\n", loopback, bound, patchPath);
    std::fflush(stdout);
    server.listen_after_bind();
}

}  // namespace ringside
