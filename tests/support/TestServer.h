#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/ServerIdentity.h"
#include "support/Sandbox.h"

namespace ringside {

/// A real HTTPS server on loopback that serves a folder, and misbehaves when told to.
class TestServer {
public:
    struct Request {
        std::string path;
        std::map<std::string, std::string> headers;
        std::string body;
        /// The client's port, which tells connections apart.
        int connection = 0;
    };

    struct Reply {
        enum class Delivery {
            Whole,
            /// The connection closes after half of the body.
            Cut,
            /// Half of the body comes, and then nothing.
            Stalled,
            /// A byte of the body every tenth of a second.
            Trickle,
            /// The body over and over, with no end.
            Endless,
        };

        int status = 200;
        std::string body;
        std::map<std::string, std::string> headers;
        Delivery delivery = Delivery::Whole;
    };

    /// May change the reply, which holds the file or a 404. Runs on the server's threads, one call at a time.
    using Meddler = std::function<void(const Request&, Reply&)>;

    explicit TestServer(std::string folder = "", const ServerIdentity::Options& identity = {});
    ~TestServer();

    void Meddle(Meddler meddler);
    /// Those since the last call.
    std::vector<Request> TakeRequests();

    /// Ends in "/".
    std::string Url() const;
    std::string RootFile() const { return _files.Path("root.pem"); }
    /// As the setting "pinnedKey" has it.
    std::string PinnedKey() const;
    /// Makes this the trusted update server; `more` are further members.
    std::string Settings(std::string_view more = "") const;

private:
    struct Running;

    Sandbox _files;
    ServerIdentity _identity;
    std::unique_ptr<Running> _running;
};

}  // namespace ringside
