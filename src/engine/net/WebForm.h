#pragma once

#include "engine/net/Http.h"

namespace ringside {

/// The fields of a form to post. With a file among them it travels as multipart, otherwise URL-encoded.
class WebForm : public Object {
public:
    static void Describe(Class<WebForm>& c);

    void AddField(std::string name, std::string value);
    void AddBinaryData(std::string name, std::string bytes, std::string fileName, std::string mimeType);

    /// Gives `request` this form as its body.
    void Fill(HttpRequest& request) const;

private:
    struct Field {
        std::string name;
        std::string value;
        /// Both empty for a plain field.
        std::string fileName;
        std::string mimeType;
    };

    std::string EncodeAsQuery() const;
    std::string EncodeAsParts(std::string_view boundary) const;

    std::vector<Field> _fields;
};

}  // namespace ringside
