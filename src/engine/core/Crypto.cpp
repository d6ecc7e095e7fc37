#include "engine/core/Crypto.h"

namespace ringside {

const CryptoLibrary& Crypto() {
    static const CryptoLibrary crypto = [] {
        CryptoLibrary functions{};
        const SharedLibrary library("libcrypto.so.3");
        RINGSIDE_CRYPTO_FUNCTIONS(RINGSIDE_FIND_FUNCTION)
        return functions;
    }();
    return crypto;
}

}  // namespace ringside
