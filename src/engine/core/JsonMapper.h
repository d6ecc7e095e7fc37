#pragma once

#include "engine/core/Class.h"
#include "engine/core/Json.h"

namespace ringside {

/// Reads JSON into described types; docs/content.md gives the notation of each. What the JSON leaves out or gives as
/// null keeps its value. Faults throw a `ContentError`.
class JsonReader {
public:
    /// Finds the object that a string stands for, or throws.
    using Resolver = std::function<Ref<Object>(std::string_view reference, const ClassInfo& wanted)>;

    /// For documents from elsewhere: unknown members are skipped.
    JsonReader() = default;
    /// For authored content: unknown members are faults, and strings may refer to objects.
    explicit JsonReader(Resolver resolver) : _resolver(std::move(resolver)) {}

    void Read(JsonView json, const Type& type, void* value) const;

    template <class T>
    void Read(JsonView json, T& value) const {
        Read(json, typeOf<T>, &value);
    }

    /// Sets the saved fields of `object`, in the order of its description.
    void ReadInto(JsonView json, Object& object) const { ReadFields(json, object.GetClass(), &object); }

    /// The class that `json` names in "class", which must be a `base`; `base` when it names none.
    static const ClassInfo& ReadClass(JsonView json, const ClassInfo& base);

    /// Makes the asset or record that `json` spells out.
    Ref<Object> ReadNew(JsonView json, const ClassInfo& base) const;

private:
    void ReadFields(JsonView json, const ClassInfo& info, void* self) const;
    void ReadMap(JsonView json, const Type& type, void* map) const;
    Ref<Object> ReadObject(JsonView json, const ClassInfo& wanted) const;

    Resolver _resolver;
};

/// Writes plain values, records and containers of them; a record's fields in the order of its description.
void WriteJson(JsonWriter& writer, const Type& type, const void* value);

/// Maps a document onto a new `T`. The document `null` gives none.
template <class T>
std::optional<T> FromJson(std::string_view text, std::string_view source) {
    std::optional<T> value;
    JsonReader().Read(JsonDocument(text, source).Root(), value);
    return value;
}

template <class T>
std::string ToJson(const T& value, bool pretty = false) {
    JsonWriter writer(pretty);
    WriteJson(writer, typeOf<T>, &value);
    return writer.GetText();
}

}  // namespace ringside
