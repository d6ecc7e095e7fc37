#include "common/XHttp.h"

#include "common/XCoroutine.h"
#include "engine/core/Digest.h"
#include "engine/core/Settings.h"
#include "engine/core/Text.h"

namespace ringside {
namespace {

constexpr double jsonTimeout = 15;

struct Trust {
    bool ignoreCert = false;
};

Task<HttpResponse> SendChecked(HttpRequest request) {
    CertificateHandlerSelfSigned(Service<Trust>().ignoreCert).AttachTo(request);
    return Http::Send(std::move(request));
}

Task<> SendForm(HttpRequest request, XHttp::Callback complete) {
    const HttpResponse response = co_await SendChecked(std::move(request));
    const bool arrived = response.networkError.empty();
    complete(arrived, arrived ? response.body : response.networkError);
}

Task<> SendJson(HttpRequest request, XHttp::Callback complete) {
    const HttpResponse response = co_await SendChecked(request);
    if (!response.networkError.empty()) co_return complete(false, response.networkError);

    const bool hasText = !response.body.empty() && response.body.front() != '\0';
    if (!hasText) {
        Log::Error("post {0} {1} {2} {3} json parse error length {4} text {5}", request.url, *request.body, "True", 1,
                   Text::ToUtf16(response.body).size(), response.body);
    }
    complete(hasText, response.body);
}

}  // namespace

CertificateHandlerSelfSigned::CertificateHandlerSelfSigned(bool ignoreCert)
    : ignoreCert(ignoreCert), SignKey(Settings::Get("pinnedKey")) {}

void CertificateHandlerSelfSigned::AttachTo(HttpRequest& request) const {
    if (ignoreCert) return;
    request.validateCertificate = std::bind_front(&CertificateHandlerSelfSigned::ValidateCertificate, *this);
}

bool CertificateHandlerSelfSigned::ValidateCertificate(std::string_view certificateData) const {
    // Letter case counts: a key that matches only without it can be forged in seconds.
    return !SignKey.empty() && Digest::ToBase64(PublicKeyOf(certificateData)) == SignKey;
}

void XHttp::Describe(Class<XHttp>& c) {
    c.Constructor<>()
        .Function("Post", &Post)
        .Function("PostJson", &PostJson)
        .Function("IgnoreCertificate", &IgnoreCertificate);
}

void XHttp::Post(std::string url, const Ref<WebForm>& data, Callback complete) {
    HttpRequest request{.url = std::move(url), .body = ""};
    if (data) data->Fill(request);
    XCoroutine::Run(SendForm(std::move(request), std::move(complete)));
}

void XHttp::PostJson(std::string url, std::string data, Callback complete) {
    const HttpHeaders headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
    SendJson({.url = std::move(url), .body = std::move(data), .headers = headers, .timeout = jsonTimeout},
             std::move(complete));
}

void XHttp::IgnoreCertificate(bool ignore) {
    Service<Trust>().ignoreCert = ignore;
}

}  // namespace ringside
