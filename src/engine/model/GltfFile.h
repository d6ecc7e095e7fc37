#pragma once

#include "engine/assets/AssetFile.h"

namespace ringside {

/// The container of a glTF 2.0 model, as text or binary: its JSON, its buffers, and the numbers in them. Nothing in the
/// file is trusted, and a fault throws a `ContentError` with the path of the field.
class GltfFile {
public:
    explicit GltfFile(const AssetFile& file);

    JsonView Root() const { return _document->Root(); }
    /// A top-level array such as "nodes"; empty when the file has none.
    const std::vector<JsonView>& List(std::string_view name);
    /// What `index` says, once it is known to lie in that array.
    size_t IndexIn(std::string_view list, JsonView index);
    JsonView At(std::string_view list, JsonView index) { return List(list)[IndexIn(list, index)]; }

    /// The components of each element of an accessor, in turn. They must come `width` to an element.
    std::vector<double> ReadAccessor(JsonView index, size_t width);
    /// The encoded bytes.
    std::string ReadImage(JsonView image);

    /// The elements of an optional array.
    static std::vector<JsonView> ElementsOf(JsonView json, std::string_view key);
    /// An optional count or offset.
    static size_t SizeOf(JsonView json, std::string_view key, size_t absent = 0);

private:
    std::string_view SplitBinary(std::string_view bytes);
    std::string ReadUri(JsonView uri) const;
    std::string_view BytesOf(JsonView view);
    /// `place` names a buffer view and an offset in it.
    std::vector<double> ReadNumbers(JsonView place, JsonView type, size_t count, size_t width, bool isNormalized);

    const AssetFile& _file;
    std::string_view _binaryChunk;
    std::optional<JsonDocument> _document;
    std::map<std::string, std::vector<JsonView>, std::less<>> _lists;
    std::vector<std::string> _buffers;
};

}  // namespace ringside
