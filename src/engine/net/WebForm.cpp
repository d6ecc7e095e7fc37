/*
 * Collects the fields of a form and encodes them as the body of an `HttpRequest`. `Fill` picks the
 * encoding from the fields gathered so far: a single one with a file name turns the whole form
 * into multipart. `Fill` leaves the form unchanged, so it can fill several requests.
 */
#include "engine/net/WebForm.h"

#include "engine/core/Digest.h"

namespace ringside {

void WebForm::Describe(Class<WebForm>& c) {
    c.Constructor<>()
        .Method<&WebForm::AddField>("AddField")
        .Method("AddField",
                [](WebForm& form, std::string name, double n) { form.AddField(name, fmt::format("{}", n)); })
        .Method<&WebForm::AddBinaryData>("AddBinaryData", "", "");
}

void WebForm::AddField(std::string name, std::string value) {
    _fields.push_back({std::move(name), std::move(value)});
}

void WebForm::AddBinaryData(std::string name, std::string bytes, std::string fileName, std::string mimeType) {
    // A file name is what marks a field as a file for `Fill` and `EncodeAsParts`, so it must not
    // stay empty: "photo" becomes "photo.dat". This has to precede the move of `name` below.
    if (fileName.empty()) fileName = name + ".dat";
    if (mimeType.empty()) mimeType = "application/octet-stream";
    _fields.push_back({std::move(name), std::move(bytes), std::move(fileName), std::move(mimeType)});
}

void WebForm::Fill(HttpRequest& request) const {
    // Also true of a form without fields, which thus posts an empty URL-encoded body. The header
    // is appended without a look for an earlier `Content-Type`, so fill a request only once.
    if (std::ranges::all_of(_fields, [](const Field& field) { return field.fileName.empty(); })) {
        request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
        request.body = EncodeAsQuery();
        return;
    }
    // Random, so that no content can hold it.
    const std::string boundary = Digest::ToHex(Digest::RandomBytes(16));
    request.headers.emplace_back("Content-Type", "multipart/form-data; boundary=" + boundary);
    request.body = EncodeAsParts(boundary);
}

std::string WebForm::EncodeAsQuery() const {
    std::string body;
    for (const Field& field : _fields) {
        // An empty body marks the first field reliably, since even a field with an empty name and
        // value leaves a "=" behind. Two fields give "a=1&b=2".
        body += fmt::format("{}{}={}", body.empty() ? "" : "&", Http::Escape(field.name), Http::Escape(field.value));
    }
    return body;
}

std::string WebForm::EncodeAsParts(std::string_view boundary) const {
    // Quotes and line ends are escaped, so that no name can end its header.
    const auto quoted = [](std::string_view text) { return Http::Escape(text, " []()+/;="); };
    std::string body;
    for (const Field& field : _fields) {
        body += fmt::format("--{}\r\nContent-Disposition: form-data; name=\"{}\"", boundary, quoted(field.name));
        if (!field.fileName.empty()) {
            body +=
                fmt::format("; filename=\"{}\"\r\nContent-Type: {}", quoted(field.fileName), quoted(field.mimeType));
        }
        // The blank line ends the part's headers. The value follows unescaped, as binary data
        // must, and the line end after it belongs to the next boundary, not to the value.
        body += fmt::format("\r\n\r\n{}\r\n", field.value);
    }
    // The two extra dashes after the boundary mark the end of the form.
    return body + fmt::format("--{}--\r\n", boundary);
}

}  // namespace ringside
