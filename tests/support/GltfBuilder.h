#pragma once

#include <fmt/ranges.h>

#include "engine/core/Digest.h"

namespace ringside {

/// Writes a small glTF file: the test spells out its members, and the builder keeps the numbers in one buffer, each
/// accessor with a view of its own.
class GltfBuilder {
public:
    /// The index of an accessor of floats, `width` of them to an element.
    int Add(const std::vector<float>& numbers, int width) {
        const size_t offset = _buffer.size();
        _buffer.append(reinterpret_cast<const char*>(numbers.data()), numbers.size() * sizeof(float));
        _views.push_back(fmt::format(R"({{"buffer": 0, "byteOffset": {}, "byteLength": {}}})", offset,
                                     numbers.size() * sizeof(float)));
        const char* type = width == 1 ? "SCALAR" : width == 2 ? "VEC2" : width == 3 ? "VEC3" : "VEC4";
        _accessors.push_back(fmt::format(R"({{"bufferView": {}, "componentType": 5126, "type": "{}", "count": {}}})",
                                         _views.size() - 1, type, numbers.size() / width));
        return static_cast<int>(_accessors.size() - 1);
    }

    /// `members` are the file's other top-level members, such as "nodes" and "meshes", without braces.
    std::string Write(std::string_view members) const {
        return fmt::format(
            R"({{"asset": {{"version": "2.0"}}, {}, "accessors": [{}], "bufferViews": [{}],
                "buffers": [{{"byteLength": {}, "uri": "data:application/octet-stream;base64,{}"}}]}})",
            members, fmt::join(_accessors, ", "), fmt::join(_views, ", "), _buffer.size(), Digest::ToBase64(_buffer));
    }

private:
    std::string _buffer;
    std::vector<std::string> _accessors;
    std::vector<std::string> _views;
};

}  // namespace ringside
