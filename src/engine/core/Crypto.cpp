/*
 * Loads libcrypto into a function-local static, which C++ initialises once even across threads.
 */
#include "engine/core/Crypto.h"

namespace ringside {

const CryptoLibrary& Crypto() {
    static const CryptoLibrary crypto = RINGSIDE_LIBRARY(CryptoLibrary, RINGSIDE_CRYPTO_FUNCTIONS, "libcrypto.so.3");
    return crypto;
}

}  // namespace ringside
