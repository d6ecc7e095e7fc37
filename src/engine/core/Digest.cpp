/*
 * Turns bytes into checksums, digests, hexadecimal and Base64 text, and back from Base64, using
 * zlib and the functions that `Crypto` loads. Results are strings sized beforehand and filled in
 * place through `Out`.
 */
#include "engine/core/Digest.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Crypto.h"
#include "engine/core/Error.h"

namespace ringside::Digest {
namespace {

const unsigned char* In(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

unsigned char* Out(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

}  // namespace

uint32_t Crc32(std::string_view bytes, uint32_t before) {
    // zlib restarts the sum when given a null pointer, which an empty view may hold, so the
    // running value is returned directly.
    return bytes.empty() ? before : static_cast<uint32_t>(crc32_z(before, In(bytes), bytes.size()));
}

std::string Md5(std::string_view bytes) {
    std::string digest(16, '\0');
    if (!Crypto().EVP_Digest(bytes.data(), bytes.size(), Out(digest), nullptr, Crypto().EVP_md5(), nullptr)) {
        throw Error("MD5 is not available");
    }
    return ToHex(digest);
}

std::string ToBase64(std::string_view bytes) {
    // Four characters for every three bytes begun, plus the null that the encoder appends. Four
    // bytes reserve 9, and the returned length trims that to 8.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(Crypto().EVP_EncodeBlock(Out(text), In(bytes), static_cast<int>(bytes.size())));
    return text;
}

std::string FromBase64(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, [](unsigned char c) { return std::isspace(c); });

    // The decoder takes "=" anywhere, and counts the padding as bytes.
    const size_t padding = digits.size() - std::min(digits.find('='), digits.size());
    // For "QQ==" the first "=" is at 2, so the padding is 2; the decoder gives 3 bytes, of which 1
    // is kept. "AB=C" also counts 2 but does not end in "==", so it is refused.
    const bool wellFormed = digits.size() % 4 == 0 && padding <= 2 && digits.ends_with(std::string(padding, '='));
    std::string bytes(digits.size() / 4 * 3, '\0');
    if (!wellFormed ||
        Crypto().EVP_DecodeBlock(Out(bytes), In(digits), static_cast<int>(digits.size())) != std::ssize(bytes)) {
        throw Error("the text is not Base64");
    }
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string RandomBytes(size_t count) {
    std::string bytes(count, '\0');
    if (Crypto().RAND_bytes(Out(bytes), static_cast<int>(count)) != 1) throw Error("the system has no random bytes");
    return bytes;
}

std::string ToHex(std::string_view bytes) {
    std::string text;
    // Two digits for each byte, with a leading zero: 10 becomes "0a".
    for (const unsigned char byte : bytes) text += fmt::format("{:02x}", byte);
    return text;
}

}  // namespace ringside::Digest
