#pragma once

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/x509.h>

#include "engine/core/SharedLibrary.h"

namespace ringside {

// clang-format off
#define RINGSIDE_CRYPTO_FUNCTIONS(X)                                                                                   \
    X(, EVP_Digest) X(, EVP_md5) X(, EVP_EncodeBlock) X(, EVP_DecodeBlock) X(, RAND_bytes) X(, d2i_X509)               \
    X(, i2d_X509) X(, X509_free) X(, X509_get0_pubkey_bitstr) X(, X509_STORE_CTX_get0_cert)                            \
    X(, X509_STORE_CTX_set_error)
// clang-format on

/// The functions of the cryptography library that the engine uses: digests, Base64, random bytes and certificates. The
/// library is opened when it is first needed rather than linked, since nothing before the first picture needs it.
struct CryptoLibrary {
    RINGSIDE_CRYPTO_FUNCTIONS(RINGSIDE_FUNCTION_MEMBER)
};

/// Opens the library on first use, from any thread, and keeps it for the process. Throws when it is missing; the next
/// call tries again.
const CryptoLibrary& Crypto();

}  // namespace ringside
