/*
 * Moves values between JSON and memory that a runtime `Type` describes. `JsonReader::Read` and
 * `WriteJson` both switch on the kind and call themselves for elements, map values and record
 * fields. Objects take a longer way when read: `ReadObject` resolves a string or has `ReadNew`
 * pick a class, create the object and fill its fields. Whether a resolver is set decides how
 * strict reading is, both for unknown members and for strings that stand for objects. Faults are
 * raised on the view concerned, so that the message carries its path.
 */
#include "engine/core/JsonMapper.h"

#include <charconv>
#include <cmath>

#include "engine/core/Asset.h"

namespace ringside {
namespace {

using Kind = Type::Kind;

using detail::As;

// The range is checked while the number is still a double, because converting one beyond float's
// range is undefined; 1e39 fails here.
float ReadFloat(JsonView json) {
    const double number = json.AsNumber();
    if (std::abs(number) > std::numeric_limits<float>::max()) json.Fail("the number is too large");
    return static_cast<float>(number);
}

/// The components that the array lacks come from `numbers`.
Vector4 ReadNumbers(JsonView json, size_t least, size_t most, Vector4 numbers = {}) {
    const std::vector<JsonView> elements = json.Elements();
    if (elements.size() < least || elements.size() > most) {
        json.Fail(least == most ? fmt::format("expected {} numbers", most)
                                : fmt::format("expected {} or {} numbers", least, most));
    }
    // Only the given components are overwritten: a colour [1, 0, 0] keeps the default fourth
    // component and becomes 1, 0, 0, 1.
    for (size_t i = 0; i < elements.size(); ++i) numbers[static_cast<int>(i)] = ReadFloat(elements[i]);
    return numbers;
}

// Three numbers are Euler angles in degrees, so [0, 90, 0] is a quarter turn about y. Four are a
// quaternion in the order x, y, z, w, while the constructor takes w first; they are not normalized
// here.
Quaternion ReadRotation(JsonView json) {
    const Vector4 numbers = ReadNumbers(json, 3, 4);
    if (json.Elements().size() == 3) return FromEuler(numbers);
    return {numbers.w, numbers.x, numbers.y, numbers.z};
}

Color ReadColor(JsonView json) {
    if (!json.IsString()) return Color::FromVector(ReadNumbers(json, 3, 4, {0, 0, 0, 1}));

    // Six digits get an opaque alpha, so "#ff8000" is parsed as "#ff8000ff".
    const std::string text = json.AsString() + (json.AsString().size() == 7 ? "ff" : "");
    const char* end = text.data() + text.size();
    uint32_t bits = 0;
    // The length is tested first, which keeps the later reads inside the text. Eight hex digits
    // fit 32 bits exactly, and stopping short of `end` means that one of them was no digit.
    if (text.size() != 9 || text[0] != '#' || std::from_chars(text.data() + 1, end, bits, 16).ptr != end) {
        json.Fail("expected a colour such as \"#ff8000\" or \"#ff800080\"");
    }
    // Red is in the highest byte: for ff8000ff, shifting by 16 and masking gives 0x80, so green is
    // 128.
    const auto channel = [&](int shift) { return static_cast<int>(bits >> shift & 255); };
    return Color::FromBytes(channel(24), channel(16), channel(8), channel(0));
}

// An enum may be given by name or by number. A number is held to the range of the integer type,
// not to the list of entries.
int64_t ReadInteger(JsonView json, const Type& type) {
    if (type.kind == Kind::Integer || !json.IsString()) return json.AsInteger(type.integer->min, type.integer->max);
    const EnumInfo::Entry* entry = type.enumInfo().Find(json.AsString());
    if (!entry) json.Fail(fmt::format("{} has no value \"{}\"", type.GetName(), json.AsString()));
    return entry->value;
}

void RejectUnknownMembers(JsonView json, const ClassInfo& info) {
    for (const auto& [name, member] : json.Members()) {
        const FieldInfo* field = info.FindField(name);
        // "class" is let through because `ReadClass` consumes it. A field that exists but does not
        // allow saved access counts as unknown.
        if (name != "class" && !(field && field->Allows(Access::SavedOnly))) {
            member.Fail(fmt::format("{} has no saved field of this name", info.GetName()));
        }
    }
}

}  // namespace

void JsonReader::Read(JsonView json, const Type& type, void* value) const {
    // Null leaves the value alone, except for an object reference, which `ReadObject` clears.
    if (json.IsNull() && type.kind != Kind::Object) return;
    switch (type.kind) {
        case Kind::Bool: As<bool>(value) = json.AsBool(); break;
        case Kind::Integer:
        case Kind::Enum: type.integer->store(value, ReadInteger(json, type)); break;
        case Kind::Float: As<float>(value) = ReadFloat(json); break;
        case Kind::Double: As<double>(value) = json.AsNumber(); break;
        case Kind::String: As<std::string>(value) = json.AsString(); break;
        case Kind::Vector2: As<Vector2>(value) = ReadNumbers(json, 2, 2); break;
        case Kind::Vector3: As<Vector3>(value) = ReadNumbers(json, 3, 3); break;
        case Kind::Vector4: As<Vector4>(value) = ReadNumbers(json, 4, 4); break;
        case Kind::Quaternion: As<Quaternion>(value) = ReadRotation(json); break;
        case Kind::Color: As<Color>(value) = ReadColor(json); break;
        case Kind::Object: As<RefBase>(value) = ReadObject(json, type.classInfo()); break;
        case Kind::Record: ReadFields(json, type.classInfo(), value); break;
        case Kind::Map: ReadMap(json, type, value); break;
        case Kind::Optional:
            // An optional is handled as a sequence of at most one element, which has to exist
            // before it can be read into. Null has already returned above, so it does not create
            // one.
            type.sequence->resize(value, 1);
            Read(json, *type.element, type.sequence->at(value, 0));
            break;
        case Kind::Array: {
            const std::vector<JsonView> elements = json.Elements();
            // Emptied first so that elements start fresh. Otherwise a record that omits a member
            // would inherit it from the old element at the same index.
            type.sequence->resize(value, 0);
            type.sequence->resize(value, elements.size());
            for (size_t i = 0; i < elements.size(); ++i) Read(elements[i], *type.element, type.sequence->at(value, i));
            break;
        }
        default: json.Fail(fmt::format("a {} cannot be read from a file", type.GetName()));
    }
}

const ClassInfo& JsonReader::ReadClass(JsonView json, const ClassInfo& base) {
    const auto name = json.Find("class");
    if (!name) return base;
    const ClassInfo* info = ClassInfo::Find(name->AsString());
    if (!info) name->Fail(fmt::format("there is no class \"{}\"", name->AsString()));
    // Keeps an object of an unrelated class out of a reference typed as `base`. The fault is
    // raised on the name, so the path ends in "class".
    if (!info->IsA(base)) name->Fail(fmt::format("{} is no {}", info->GetName(), base.GetName()));
    return *info;
}

Ref<Object> JsonReader::ReadNew(JsonView json, const ClassInfo& base) const {
    const ClassInfo& info = ReadClass(json, base);
    if (info.IsA(ClassOf<SceneMember>())) json.Fail(fmt::format("a {} can only be referred to here", info.GetName()));
    // Creating, filling and `OnLoaded` can throw errors without a position; these get the path of
    // this value, while a `ContentError` from deeper down keeps its own.
    return json.Blame([&] {
        Ref<Object> object = info.Create();
        ReadInto(json, *object);
        // Must follow `ReadInto`, so that the asset sees its fields as the file gives them.
        if (const auto asset = Cast<Asset>(object)) asset->OnLoaded();
        return object;
    });
}

void JsonReader::ReadFields(JsonView json, const ClassInfo& info, void* self) const {
    if (_resolver) RejectUnknownMembers(json, info);
    // Walks the description rather than the JSON, so setters run in the same order however the
    // members are arranged in the text.
    for (const FieldInfo* field : info.GetSavedFields()) {
        const auto member = json.Find(field->name);
        if (!member) continue;
        if (void* address = field->AddressIn(self)) {
            Read(*member, *field->type, address);
            continue;
        }
        // A field without an address is read through a temporary. It starts from the current value
        // so that a partial record keeps the rest: {"x": 3} over x 1, y 2 sets x 3, y 2. `Set`
        // runs even when the member is null.
        member->Blame([&] {
            const Slot value(*field->type);
            field->Get(self, value.Get());
            Read(*member, *field->type, value.Get());
            field->Set(self, value.Get());
        });
    }
}

// Unlike an array, the map is not emptied first: the entries read are added to those it holds.
// Keys can be strings or names of enum values; other key kinds fail at the first member.
void JsonReader::ReadMap(JsonView json, const Type& type, void* map) const {
    for (const auto& [name, member] : json.Members()) {
        const Slot key(*type.key);
        if (type.key->kind == Kind::String) {
            *static_cast<std::string*>(key.Get()) = name;
        } else if (const auto* entry = type.key->kind == Kind::Enum ? type.key->enumInfo().Find(name) : nullptr) {
            type.key->integer->store(key.Get(), entry->value);
        } else {
            member.Fail(fmt::format("this name is no {}", type.key->GetName()));
        }
        Read(member, *type.element, type.map->insert(map, key.Get()));
    }
}

// Null gives no object, a string is a reference for the resolver, and anything else is spelled out
// in place for `ReadNew`. Null has to be tested first, or it would reach `ReadNew` and fail there
// as not being an object.
Ref<Object> JsonReader::ReadObject(JsonView json, const ClassInfo& wanted) const {
    if (json.IsNull()) return nullptr;
    if (!json.IsString()) return ReadNew(json, wanted);
    if (!_resolver) json.Fail("this document cannot refer to objects");
    return json.Blame([&] { return _resolver(json.AsString(), wanted); });
}

void WriteJson(JsonWriter& writer, const Type& type, const void* value) {
    switch (type.kind) {
        case Kind::Bool: writer.Bool(As<bool>(value)); break;
        case Kind::Integer:
        // Enums are written as numbers, which `ReadInteger` accepts as well as names.
        case Kind::Enum: writer.Integer(type.integer->load(value)); break;
        // The float widens to a double first, so 0.1f is written as 0.10000000149011612.
        case Kind::Float: writer.Number(As<float>(value)); break;
        case Kind::Double: writer.Number(As<double>(value)); break;
        case Kind::String: writer.String(As<std::string>(value)); break;
        case Kind::Vector2:
        case Kind::Vector3:
        case Kind::Vector4:
        case Kind::Quaternion:
        case Kind::Color:
            writer.BeginArray();
            // Treats the value as consecutive floats, so a `Vector3` of 12 bytes gives 3 numbers.
            // The order is that in memory, and `ReadRotation` expects a quaternion as x, y, z, w.
            for (size_t i = 0; i < type.size / sizeof(float); ++i) writer.Number(static_cast<const float*>(value)[i]);
            writer.EndArray();
            break;
        case Kind::Value:
            std::visit(
                [&]<class T>(const T& held) {
                    if constexpr (std::same_as<T, std::monostate>) {
                        writer.Null();
                    } else {
                        WriteJson(writer, typeOf<T>, &held);
                    }
                },
                As<Value>(value));
            break;
        case Kind::Optional:
            if (type.sequence->size(value) == 0) {
                writer.Null();
            } else {
                WriteJson(writer, *type.element, type.sequence->at(value, 0));
            }
            break;
        case Kind::Array:
            writer.BeginArray();
            for (size_t i = 0; i < type.sequence->size(value); ++i) {
                WriteJson(writer, *type.element, type.sequence->at(value, i));
            }
            writer.EndArray();
            break;
        case Kind::Map:
            // Checked before the bracket is written. Maps with enum keys can be read but are
            // refused here.
            if (type.key->kind != Kind::String) throw Error("only a map with string keys can be written as JSON");
            writer.BeginObject();
            for (const auto& [key, element] : type.map->entries(value)) {
                WriteJson(writer.Key(As<std::string>(key)), *type.element, element);
            }
            writer.EndObject();
            break;
        case Kind::Record:
            writer.BeginObject();
            for (const FieldInfo* field : type.classInfo().GetSavedFields()) {
                const Slot member(*field->type);
                // Copies through a slot, so that fields without an address are written like the
                // others. `Get` takes a non-const owner, hence the cast.
                field->Get(const_cast<void*>(value), member.Get());
                WriteJson(writer.Key(field->name), *field->type, member.Get());
            }
            writer.EndObject();
            break;
        default: throw Error("a {} cannot be written as JSON", type.GetName());
    }
}

}  // namespace ringside
