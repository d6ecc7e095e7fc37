/*
 * Reads JSON through checked views and writes JSON text without building a tree. A `JsonDocument`
 * parses its text once and owns the result; a `JsonView` points into it and carries its depth, so
 * stepping down means making views one level deeper. A wrong type goes through `Expect` to `Fail`,
 * where `Where` searches the tree for the path. In `JsonWriter`, calls end in `Literal` or
 * `Close`, which place commas and line breaks from the depth and two flags.
 */
#include "engine/core/Json.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace ringside {
namespace {

using nlohmann::json;

// Readers recurse, so this bounds their stack.
constexpr int maxDepth = 256;

/// Found by search when something is wrong, so that reading a sound file keeps no paths.
bool FindPath(const json& from, const json* wanted, int levels, std::string& path) {
    // Compares addresses, not contents, so equal siblings are told apart.
    if (&from == wanted) return true;
    if (levels == 0 || !from.is_structured()) return false;
    for (const auto& item : from.items()) {
        if (!FindPath(item.value(), wanted, levels - 1, path)) continue;
        // The path grows from its end as the calls return: for the 2 in {"a":[1,{"b":2}]} it is
        // ".b", then "[1].b", then ".a[1].b".
        path.insert(0, from.is_array() ? "[" + item.key() + "]" : "." + item.key());
        return true;
    }
    return false;
}

json Parse(std::string_view text, std::string_view source) {
    try {
        return json::parse(text);
    } catch (const json::exception& error) {
        const std::string_view message = error.what();
        // The library's message opens with a bracketed identifier and a space; this skips both.
        throw ContentError("{}: {}", source, message.substr(message.find(']') + 2));
    }
}

}  // namespace

JsonView::JsonView(const JsonDocument& document, const json& value, int depth)
    : _document(&document), _value(&value), _depth(depth) {
    // The root has depth 0, so depth 256 still passes and 257 throws before a reader can descend
    // into it.
    if (depth > maxDepth) throw ContentError("{}: nested too deeply", document._source);
}

bool JsonView::IsNull() const {
    return _value->is_null();
}

bool JsonView::IsBool() const {
    return _value->is_boolean();
}

bool JsonView::IsNumber() const {
    return _value->is_number();
}

bool JsonView::IsString() const {
    return _value->is_string();
}

bool JsonView::IsArray() const {
    return _value->is_array();
}

bool JsonView::IsObject() const {
    return _value->is_object();
}

bool JsonView::AsBool() const {
    Expect(IsBool(), "true or false");
    return _value->get<bool>();
}

double JsonView::AsNumber() const {
    Expect(IsNumber(), "a number");
    return _value->get<double>();
}

int64_t JsonView::AsInteger(int64_t min, int64_t max) const {
    Expect(_value->is_number_integer(), "an integer");
    const auto number = _value->get<int64_t>();
    // An unsigned number above the int64 maximum wraps when converted: 18446744073709551615
    // becomes -1, which a range that includes -1 would accept.
    const bool wrapped = _value->is_number_unsigned() && number < 0;
    if (wrapped || number < min || number > max) Fail(fmt::format("expected an integer from {} to {}", min, max));
    return number;
}

const std::string& JsonView::AsString() const {
    Expect(IsString(), "a string");
    return _value->get_ref<const std::string&>();
}

std::vector<JsonView> JsonView::Elements() const {
    Expect(IsArray(), "an array");
    std::vector<JsonView> elements;
    elements.reserve(_value->size());
    for (const json& element : *_value) elements.push_back({*_document, element, _depth + 1});
    return elements;
}

std::vector<std::pair<std::string_view, JsonView>> JsonView::Members() const {
    Expect(IsObject(), "an object");
    std::vector<std::pair<std::string_view, JsonView>> members;
    for (const auto& [key, value] : _value->get_ref<const json::object_t&>()) {
        members.emplace_back(key, JsonView(*_document, value, _depth + 1));
    }
    return members;
}

std::optional<JsonView> JsonView::Find(std::string_view key) const {
    Expect(IsObject(), "an object");
    const auto& members = _value->get_ref<const json::object_t&>();
    const auto found = members.find(key);
    if (found == members.end()) return std::nullopt;
    return JsonView(*_document, found->second, _depth + 1);
}

JsonView JsonView::operator[](std::string_view key) const {
    const auto found = Find(key);
    if (!found) Fail(fmt::format("\"{}\" is missing", key));
    return *found;
}

std::string JsonView::ToText() const {
    // Through the views, which bound the depth.
    std::string text;
    if (IsArray()) {
        for (const JsonView& element : Elements()) text += ',' + element.ToText();
    } else if (IsObject()) {
        for (const auto& [key, member] : Members()) text += ',' + json(key).dump() + ':' + member.ToText();
    } else {
        return _value->dump();
    }
    // Each item was added with a comma in front, so ",1,2" becomes "1,2". For an empty container
    // there is nothing to erase.
    text.erase(0, 1);
    return IsArray() ? '[' + text + ']' : '{' + text + '}';
}

std::string JsonView::Where() const {
    std::string path;
    FindPath(*_document->_root, _value, _depth, path);
    if (path.starts_with('.')) path.erase(0, 1);
    return fmt::format("{}{}{}", _document->_source, path.empty() ? "" : ": ", path);
}

void JsonView::Fail(std::string_view problem) const {
    throw ContentError("{}: {}", Where(), problem);
}

void JsonView::Expect(bool holds, std::string_view what) const {
    if (!holds) Fail(fmt::format("expected {}, found {}", what, _value->type_name()));
}

JsonDocument::JsonDocument(std::string_view text, std::string_view source)
    : _source(source), _root(std::make_unique<json>(Parse(text, source))) {}

// Defined here because the header only forward-declares the JSON type, which `unique_ptr` must see
// complete to delete.
JsonDocument::~JsonDocument() = default;

JsonWriter& JsonWriter::Key(std::string_view key) {
    String(key);
    _text += _pretty ? ": " : ":";
    // Set after `String`, whose own `Literal` call clears the flag. The value that follows then
    // stays behind the colon, without comma or line break.
    _afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::Number(double value) {
    return std::isfinite(value) ? Literal(fmt::format("{}", value)) : Null();
}

JsonWriter& JsonWriter::String(std::string_view value) {
    // The default error handler would throw on bytes that are not UTF-8.
    return Literal(json(value).dump(-1, ' ', false, json::error_handler_t::replace));
}

JsonWriter& JsonWriter::Literal(std::string_view text) {
    // The exchange comes first so that the flag is cleared at depth 0 too.
    if (!std::exchange(_afterKey, false) && _depth > 0) {
        if (!_isFirst) _text += ',';
        BreakLine();
    }
    _isFirst = false;
    _text += text;
    return *this;
}

JsonWriter& JsonWriter::Open(char bracket) {
    // Written before the depth grows, so the bracket is separated and indented as an item of its
    // parent.
    Literal({&bracket, 1});
    ++_depth;
    _isFirst = true;
    return *this;
}

JsonWriter& JsonWriter::Close(char bracket) {
    --_depth;
    // An empty container closes on the same line, as "[]". Clearing the flag also tells the parent
    // that it now has an item, so in [[],1] the 1 gets its comma.
    if (!std::exchange(_isFirst, false)) BreakLine();
    _text += bracket;
    return *this;
}

void JsonWriter::BreakLine() {
    if (_pretty) _text.append(1, '\n').append(static_cast<size_t>(_depth) * 2, ' ');
}

}  // namespace ringside
