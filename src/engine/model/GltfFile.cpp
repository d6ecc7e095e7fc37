/*
 * Takes a glTF file apart into JSON, buffers and plain numbers. The constructor splits a binary
 * file, checks the version and the required extensions and loads the buffers, so the other methods
 * find all of them in place. A request for numbers goes from accessor to buffer view to buffer,
 * and each step checks its range before bytes are read. Top-level arrays are looked up once and
 * then kept.
 */
#include "engine/model/GltfFile.h"

#include <charconv>

#include "engine/core/Digest.h"

namespace ringside {
namespace {

// 33,554,432 numbers, which take 256 MiB as doubles. An accessor without a buffer view has no
// bytes that would bound its count, so this limit has to.
constexpr size_t maxAccessorNumbers = 1 << 25;

template <class T>
T Load(const char* bytes) {
    // Copied and not cast, since a value may start at an offset that is not aligned for its type.
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

struct ComponentType {
    int64_t code;
    size_t size;
    /// What stands for 1 in a normalised accessor.
    double unit;
    double (*load)(const char*);
};

template <class T>
constexpr ComponentType MakeComponentType(int64_t code) {
    // The unit is 127 for int8_t and 65535 for uint16_t. A float has 1, so that normalising leaves
    // it as it is.
    return {code, sizeof(T), std::is_integral_v<T> ? std::numeric_limits<T>::max() : 1.0,
            [](const char* bytes) { return static_cast<double>(Load<T>(bytes)); }};
}

constexpr ComponentType componentTypes[] = {
    MakeComponentType<int8_t>(5120),   MakeComponentType<uint8_t>(5121),  MakeComponentType<int16_t>(5122),
    MakeComponentType<uint16_t>(5123), MakeComponentType<uint32_t>(5125), MakeComponentType<float>(5126),
};

// Width 3 gives "VEC3". Width 4 gives "VEC4", so a MAT2 is refused although it has four numbers as
// well.
std::string TypeOfWidth(size_t width) {
    return width == 1 ? "SCALAR" : width == 16 ? "MAT4" : fmt::format("VEC{}", width);
}

std::string PercentDecoded(std::string_view uri) {
    std::string name;
    for (size_t i = 0; i < uri.size(); ++i) {
        uint8_t code = 0;
        const char* digits = uri.data() + i + 1;
        // Both digits must lie inside the text and both must be hexadecimal: "%20" becomes a
        // space, while "100%" and "%2G" stay as they are.
        const bool isEscape =
            uri[i] == '%' && i + 2 < uri.size() && std::from_chars(digits, digits + 2, code, 16).ptr == digits + 2;
        name += isEscape ? static_cast<char>(code) : uri[i];
        if (isEscape) i += 2;
    }
    return name;
}

}  // namespace

GltfFile::GltfFile(const AssetFile& file) : _file(file) {
    // For a binary file this also sets `_binaryChunk`, which the loop over the buffers needs.
    _document.emplace(file.bytes.starts_with("glTF") ? SplitBinary(file.bytes) : file.bytes, file.name);
    const JsonView version = Root()["asset"]["version"];
    if (!version.AsString().starts_with("2.")) version.Fail("only glTF 2 can be read");
    for (const JsonView& extension : ElementsOf(Root(), "extensionsRequired")) {
        // Quantised meshes need no code of their own, as ReadNumbers takes any of the component
        // types for any accessor.
        const std::string& name = extension.AsString();
        if (name != "KHR_mesh_quantization" && !name.starts_with("KHR_materials_"))
            extension.Fail(fmt::format("{} is not supported", name));
    }
    for (const JsonView& buffer : List("buffers")) {
        const auto uri = buffer.Find("uri");
        // The exchange hands the binary chunk to the first buffer without a uri. A second one
        // comes out empty, and a view of any length into it then fails in BytesOf.
        _buffers.push_back(uri ? ReadUri(*uri) : std::string(std::exchange(_binaryChunk, {})));
    }
}

std::string_view GltfFile::SplitBinary(std::string_view bytes) {
    constexpr size_t fileHeader = 12;
    constexpr size_t chunkHeader = 8;
    std::string_view json;
    bytes.remove_prefix(std::min(fileHeader, bytes.size()));
    while (bytes.size() >= chunkHeader) {
        const size_t size = Load<uint32_t>(bytes.data());
        // Subtracting the header from the remaining bytes, at least 8 by the loop's condition,
        // cannot wrap, as adding it to `size` might where size_t has 32 bits.
        if (size > bytes.size() - chunkHeader) throw Error("the file is cut short");
        if (bytes.substr(4).starts_with("JSON")) json = bytes.substr(chunkHeader, size);
        if (bytes.substr(4).starts_with("BIN")) _binaryChunk = bytes.substr(chunkHeader, size);
        bytes.remove_prefix(chunkHeader + size);
    }
    return json;
}

const std::vector<JsonView>& GltfFile::List(std::string_view name) {
    const auto known = _lists.find(name);
    // Callers hold the returned reference while they ask for other lists. That works because a map
    // does not move its entries when it grows.
    return (known != _lists.end() ? known : _lists.emplace(name, ElementsOf(Root(), name)).first)->second;
}

size_t GltfFile::IndexIn(std::string_view list, JsonView index) {
    const auto value = static_cast<size_t>(index.AsInteger(0, INT32_MAX));
    if (value >= List(list).size()) index.Fail(fmt::format("there are only {} {}", List(list).size(), list));
    return value;
}

std::vector<double> GltfFile::ReadAccessor(JsonView index, size_t width) {
    const JsonView accessor = At("accessors", index);
    if (accessor["type"].AsString() != TypeOfWidth(width)) accessor["type"].Fail("this must be " + TypeOfWidth(width));
    const size_t count = SizeOf(accessor, "count");
    // With a width of 3 this allows 11,184,810 elements. Dividing the limit keeps a huge count
    // from overflowing a product.
    if (count > maxAccessorNumbers / width) accessor.Fail("the accessor is too long");
    const bool isNormalized = accessor.Find("normalized") && accessor["normalized"].AsBool();
    const JsonView type = accessor["componentType"];

    // Without a buffer view the elements start as zeros, for the sparse part to overwrite.
    std::vector<double> numbers = accessor.Find("bufferView") ? ReadNumbers(accessor, type, count, width, isNormalized)
                                                              : std::vector<double>(count * width);
    if (const auto sparse = accessor.Find("sparse")) {
        const size_t changes = SizeOf(*sparse, "count");
        const JsonView indices = (*sparse)["indices"];
        const std::vector<double> places = ReadNumbers(indices, indices["componentType"], changes, 1, false);
        const std::vector<double> values = ReadNumbers((*sparse)["values"], type, changes, width, isNormalized);
        for (size_t i = 0; i < changes; ++i) {
            if (places[i] < 0 || places[i] >= static_cast<double>(count)) indices.Fail("an index is out of range");
            // With a width of 3, place 5 replaces the numbers 15 to 17. Where a place comes twice,
            // the later value stays.
            std::copy_n(&values[i * width], width, &numbers[static_cast<size_t>(places[i]) * width]);
        }
    }
    return numbers;
}

std::vector<double> GltfFile::ReadNumbers(JsonView place, JsonView type, size_t count, size_t width,
                                          bool isNormalized) {
    const auto* component = std::ranges::find(componentTypes, type.AsInteger(0, INT32_MAX), &ComponentType::code);
    if (component == std::end(componentTypes)) type.Fail("there is no such component type");

    const JsonView view = At("bufferViews", place["bufferView"]);
    const std::string_view bytes = BytesOf(view);
    const size_t elementSize = width * component->size;
    // A view without a byteStride gives 0, and the elements then lie packed: 12 bytes apart for
    // three floats.
    const size_t stride = std::max(SizeOf(view, "byteStride"), elementSize);
    const size_t offset = SizeOf(place, "byteOffset");
    // The last element needs its own size and not a full stride. A count of 0 is left out, since
    // count - 1 would wrap.
    if (count > 0 && offset + (count - 1) * stride + elementSize > bytes.size())
        place.Fail("this reaches beyond its buffer view");

    std::vector<double> numbers(count * width);
    for (size_t i = 0; i < numbers.size(); ++i) {
        // Number 7 at width 3 is component 1 of element 2. With a stride of 32 and floats it lies
        // 2 * 32 + 1 * 4 = 68 bytes after the offset.
        const double number = component->load(&bytes[offset + i / width * stride + i % width * component->size]);
        if (!std::isfinite(number)) place.Fail("a number is not finite");
        // A signed type reaches one step below its unit: -128 / 127 is about -1.008 and is raised
        // to -1.
        numbers[i] = isNormalized ? std::max(number / component->unit, -1.0) : number;
    }
    return numbers;
}

std::string GltfFile::ReadImage(JsonView image) {
    const auto uri = image.Find("uri");
    return uri ? ReadUri(*uri) : std::string(BytesOf(At("bufferViews", image["bufferView"])));
}

std::string GltfFile::ReadUri(JsonView uri) const {
    const std::string_view text = uri.AsString();
    return uri.Blame([&] {
        return text.starts_with("data:") ? Digest::FromBase64(text.substr(text.find(',') + 1))
                                         : _file.ReadBeside(PercentDecoded(text));
    });
}

// The result points into `_buffers`, which does not change after the constructor, so it lasts as
// long as this object.
std::string_view GltfFile::BytesOf(JsonView view) {
    const std::string_view buffer = _buffers[IndexIn("buffers", view["buffer"])];
    const size_t offset = SizeOf(view, "byteOffset");
    const size_t size = SizeOf(view, "byteLength");
    if (offset + size > buffer.size()) view.Fail("this reaches beyond its buffer");
    return buffer.substr(offset, size);
}

std::vector<JsonView> GltfFile::ElementsOf(JsonView json, std::string_view key) {
    const auto array = json.Find(key);
    return array ? array->Elements() : std::vector<JsonView>();
}

// A missing byteOffset or byteLength therefore reads as 0 and raises no error.
size_t GltfFile::SizeOf(JsonView json, std::string_view key, size_t absent) {
    const auto number = json.Find(key);
    return number ? static_cast<size_t>(number->AsInteger(0, INT32_MAX)) : absent;
}

}  // namespace ringside
