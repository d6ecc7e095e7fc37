/*
 * Tells whether network settings can serve, before a request depends on them. The two problem
 * functions return a sentence for the reader, empty when nothing is wrong, and `Check` turns the
 * one about the root file into an `Error`. The address check stands apart: `Check` does not call
 * it.
 */
#include "engine/net/HttpSettings.h"

#include <cctype>

#include "engine/core/Crypto.h"
#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "engine/core/Text.h"

namespace ringside {
namespace {

constexpr std::string_view beginCertificate = "-----BEGIN CERTIFICATE-----";
constexpr std::string_view endCertificate = "-----END CERTIFICATE-----";

/// Whether the Base64 between the markers is a certificate in DER.
bool IsCertificate(std::string_view base64) {
    std::string text;
    for (const char c : base64) {
        if (std::isspace(static_cast<unsigned char>(c)) == 0) text.push_back(c);
    }
    // Padded Base64 comes in groups of four characters, each of which decodes to three bytes: 1200
    // characters need a buffer of 900.
    if (text.empty() || text.size() % 4 != 0) return false;
    const CryptoLibrary& crypto = Crypto();
    std::string der(text.size() / 4 * 3, '\0');
    const int size =
        crypto.EVP_DecodeBlock(reinterpret_cast<unsigned char*>(der.data()),
                               reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    // The decoder counts padding as zero bytes, so `size` can exceed the certificate by one or
    // two. That does no harm, as DER states its own length and the parser stops there.
    if (size <= 0) return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(der.data());
    X509* certificate = crypto.d2i_X509(nullptr, &bytes, size);
    crypto.X509_free(certificate);
    return certificate != nullptr;
}

}  // namespace

std::string HttpSettings::ProblemOfHttpsAddress(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    const bool isHttps = Text::ToLower(url.substr(0, scheme.size())) == scheme;
    if (!isHttps || url.size() == scheme.size() || url[scheme.size()] == '/') {
        return fmt::format("the patch root must be an https:// address, such as https://example.com/patch/, not \"{}\"",
                           url);
    }
    return {};
}

std::string HttpSettings::ProblemOfRootFile(const std::string& path) {
    std::string text;
    try {
        text = Files::Read(path);
    } catch (const FileError& error) {
        return error.what();
    }
    // One good certificate is enough, and a block that does not parse is passed over. The search
    // resumes just after the last begin marker, so a block that lost its end marker does not hide
    // a whole one behind it.
    for (size_t at = text.find(beginCertificate); at != text.npos; at = text.find(beginCertificate, at + 1)) {
        const size_t body = at + beginCertificate.size();
        const size_t end = text.find(endCertificate, body);
        if (end == text.npos) break;
        if (IsCertificate(std::string_view(text).substr(body, end - body))) return {};
    }
    return fmt::format("{} holds no PEM certificate", path);
}

void HttpSettings::Check() {
    // Read only for the check of their type; the values are dropped.
    Settings::Get<int>("stallSeconds");
    Settings::Get<int>("slowestBytesPerSecond");
    if (const auto caFile = Settings::Get("caFile"); !caFile.empty()) {
        if (const std::string problem = ProblemOfRootFile(caFile); !problem.empty())
            throw Error("the setting caFile: {}", problem);
    }
}

}  // namespace ringside
