#pragma once

#include <memory>
#include <string>

struct evp_pkey_st;
struct x509_st;

namespace ringside {

/// A server's certificate and key, under a root of its own whose key is thrown away once it has signed them.
class ServerIdentity {
public:
    struct Options {
        /// The names that it is valid for, as a certificate lists them.
        std::string names = "IP:127.0.0.1,DNS:localhost";
        /// From now until it expires.
        int days = 30;
        /// Slow to make, where the default elliptic-curve key takes no time.
        bool rsa = false;
    };

    explicit ServerIdentity(const Options& options);

    /// What a client has to trust, as PEM.
    const std::string& GetRoot() const { return _root; }
    x509_st* GetCertificate() const { return _certificate.get(); }
    evp_pkey_st* GetKey() const { return _key.get(); }

private:
    std::string _root;
    std::shared_ptr<evp_pkey_st> _key;
    std::shared_ptr<x509_st> _certificate;
};

}  // namespace ringside
