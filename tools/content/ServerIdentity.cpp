/*
 * Makes a short chain of certificates in memory: a root that signs itself, and a server
 * certificate signed by that root. The constructor creates both through MakeCertificate and Sign,
 * and keeps the server's key and certificate and the root as PEM text. The root's key is a local,
 * gone once the constructor returns.
 */
#include "content/ServerIdentity.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include "engine/core/Digest.h"
#include "engine/core/Error.h"

namespace ringside {
namespace {

using Key = std::shared_ptr<EVP_PKEY>;
using Certificate = std::shared_ptr<X509>;

constexpr long secondsPerDay = 24 * 60 * 60;
constexpr int rootDays = 365;

void Require(bool succeeded) {
    if (!succeeded) throw Error("cannot make a certificate");
}

Key MakeKey(bool rsa) {
    Key key(rsa ? EVP_RSA_gen(2048) : EVP_EC_gen("P-256"), EVP_PKEY_free);
    Require(key != nullptr);
    return key;
}

/// Not yet signed, and valid since well before `days` from now even when that is in the past.
Certificate MakeCertificate(const std::string& name, const Key& key, int days, int extensionId,
                            const std::string& extension) {
    Certificate certificate(X509_new(), X509_free);
    X509* made = certificate.get();
    X509_set_version(made, X509_VERSION_3);
    ASN1_INTEGER_set(X509_get_serialNumber(made), 1);
    // For 365 days the start is one day ago; for -3 it is four days ago and the end three days
    // ago, so the start still precedes the end.
    X509_gmtime_adj(X509_getm_notBefore(made), (std::min(days, 0) - 1) * secondsPerDay);
    X509_gmtime_adj(X509_getm_notAfter(made), days * secondsPerDay);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(made), "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(name.c_str()), -1, -1, 0);
    X509_set_pubkey(made, key.get());

    const std::unique_ptr<X509_EXTENSION, decltype(&X509_EXTENSION_free)> added(
        X509V3_EXT_conf_nid(nullptr, nullptr, extensionId, extension.c_str()), X509_EXTENSION_free);
    Require(added && X509_add_ext(made, added.get(), -1));
    return certificate;
}

void Sign(const Certificate& certificate, const Certificate& issuer, const Key& issuerKey) {
    // The signature covers the issuer's name, so the name has to be set first. For the root, both
    // arguments are the same certificate.
    X509_set_issuer_name(certificate.get(), X509_get_subject_name(issuer.get()));
    Require(X509_sign(certificate.get(), issuerKey.get(), EVP_sha256()) > 0);
}

std::string ToPem(const Certificate& certificate) {
    const std::unique_ptr<BIO, decltype(&BIO_free)> memory(BIO_new(BIO_s_mem()), BIO_free);
    Require(PEM_write_bio_X509(memory.get(), certificate.get()));
    char* text = nullptr;
    const long length = BIO_get_mem_data(memory.get(), &text);
    // The text still belongs to the BIO, so it is copied into the string before the BIO is freed.
    return {text, static_cast<size_t>(length)};
}

}  // namespace

ServerIdentity::ServerIdentity(const Options& options) : _key(MakeKey(options.rsa)) {
    const Key rootKey = MakeKey(false);
    // The random part, 16 hex digits, tells the roots of different runs apart by name.
    const std::string rootName = "Ringside throw-away root " + Digest::ToHex(Digest::RandomBytes(8));
    const Certificate root = MakeCertificate(rootName, rootKey, rootDays, NID_basic_constraints, "critical,CA:TRUE");
    Sign(root, root, rootKey);
    _root = ToPem(root);

    // Clients match the host against these alternative names, so options.names has to cover the
    // address they connect to.
    _certificate = MakeCertificate("Ringside local server", _key, options.days, NID_subject_alt_name, options.names);
    Sign(_certificate, root, rootKey);
}

}  // namespace ringside
