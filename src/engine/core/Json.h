#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Error.h"

namespace ringside {

class JsonDocument;

/// A fault in a file, whose message already says which file and where in it.
class ContentError : public Error {
public:
    using Error::Error;
};

/// One value of a document, valid while that lives. Asking for what it is not throws a `ContentError` with the file and
/// the path of the field.
class JsonView {
public:
    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    bool AsBool() const;
    double AsNumber() const;
    int64_t AsInteger(int64_t min, int64_t max) const;
    const std::string& AsString() const;

    /// An array's elements.
    std::vector<JsonView> Elements() const;
    /// An object's members, by name.
    std::vector<std::pair<std::string_view, JsonView>> Members() const;
    std::optional<JsonView> Find(std::string_view key) const;
    JsonView operator[](std::string_view key) const;

    /// The value as compact JSON.
    std::string ToText() const;

    /// The file and the path of the field, as a fault in it begins.
    std::string Where() const;
    [[noreturn]] void Fail(std::string_view problem) const;

    /// Runs `step` and blames this value for any error that does not say where it is.
    template <class Step>
    decltype(auto) Blame(Step&& step) const {
        try {
            return step();
        } catch (const ContentError&) {
            throw;
        } catch (const std::exception& error) {
            Fail(error.what());
        }
    }

private:
    friend class JsonDocument;

    JsonView(const JsonDocument& document, const nlohmann::json& value, int depth);
    void Expect(bool holds, std::string_view what) const;

    const JsonDocument* _document;
    const nlohmann::json* _value;
    int _depth;
};

class JsonDocument {
public:
    /// Text that is not JSON throws a `ContentError` with `source` and the line.
    JsonDocument(std::string_view text, std::string_view source);
    JsonDocument(const JsonDocument&) = delete;
    ~JsonDocument();

    JsonView Root() const { return {*this, *_root, 0}; }

private:
    friend class JsonView;

    std::string _source;
    std::unique_ptr<nlohmann::json> _root;
};

/// Writes JSON text in the order in which it is told.
class JsonWriter {
public:
    explicit JsonWriter(bool pretty = false) : _pretty(pretty) {}

    JsonWriter& BeginObject() { return Open('{'); }
    JsonWriter& EndObject() { return Close('}'); }
    JsonWriter& BeginArray() { return Open('['); }
    JsonWriter& EndArray() { return Close(']'); }
    JsonWriter& Key(std::string_view key);

    JsonWriter& Null() { return Literal("null"); }
    JsonWriter& Bool(bool value) { return Literal(value ? "true" : "false"); }
    /// Null when it is not finite.
    JsonWriter& Number(double value);
    JsonWriter& Integer(int64_t value) { return Literal(std::to_string(value)); }
    /// Bytes that are not UTF-8 become U+FFFD.
    JsonWriter& String(std::string_view value);

    const std::string& GetText() const { return _text; }

private:
    JsonWriter& Literal(std::string_view text);
    JsonWriter& Open(char bracket);
    JsonWriter& Close(char bracket);
    void BreakLine();

    std::string _text;
    bool _pretty;
    int _depth = 0;
    bool _isFirst = true;
    bool _afterKey = false;
};

}  // namespace ringside
