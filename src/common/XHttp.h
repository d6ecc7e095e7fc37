#pragma once

#include "engine/net/WebForm.h"

namespace ringside {

/// Accepts a server when its certificate carries exactly the key in the setting "pinnedKey": Base64 of the PKCS#1 RSA
/// public key. Without that setting it accepts none.
class CertificateHandlerSelfSigned {
public:
    /// With `ignoreCert` the pin plays no part, and the standard validation decides.
    explicit CertificateHandlerSelfSigned(bool ignoreCert);

    void AttachTo(HttpRequest& request) const;
    bool ValidateCertificate(std::string_view certificateData) const;

private:
    bool ignoreCert;
    std::string SignKey;
};

/// Lets scripts post to the game's own web services.
class XHttp : public Object {
public:
    /// Hears once, in a later frame: true and the answer's body, whatever its status, or false and what went wrong.
    using Callback = Delegate<void(bool, std::string)>;

    static void Describe(Class<XHttp>& c);

    static void Post(std::string url, const Ref<WebForm>& data, Callback complete);
    /// Gives up after 15 seconds, and takes an empty answer for a failure.
    static void PostJson(std::string url, std::string data, Callback complete);

    /// For requests from now on, chooses the standard validation in place of the pinned key.
    static void IgnoreCertificate(bool ignore);
};

}  // namespace ringside
