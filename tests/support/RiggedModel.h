#pragma once

#include "engine/core/Digest.h"

namespace ringside {

/// A glTF file of one triangle "Skin" without normals or indices. Its third corner, at (0, 1, 1), follows the bone
/// "Tip" and the others "Root"; the clip "Wave" lifts the tip by 2 and turns it a quarter about y in a second.
inline std::string RiggedModel() {
    std::string buffer;
    const auto add = [&]<class T>(std::initializer_list<T> numbers) {
        buffer.append(reinterpret_cast<const char*>(numbers.begin()), numbers.size() * sizeof(T));
    };
    add({0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f, 1.f});
    add(std::initializer_list<uint8_t>{0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 1, 0, 0, 0, 255, 0, 0, 0});
    add({0.f, 1.f});
    add({0.f, 0.f, 0.f, 0.f, 2.f, 0.f});
    add({0.f, 0.f, 0.f, 1.f, 0.f, 0.70710678f, 0.f, 0.70710678f});

    return R"({"asset": {"version": "2.0"},
      "nodes": [{"name": "Root", "children": [1]}, {"name": "Tip"}, {"name": "Skin", "mesh": 0, "skin": 0},
                {"name": "Mark", "matrix": [0,0,-2,0, 0,2,0,0, 2,0,0,0, 1,2,3,1]}],
      "skins": [{"joints": [0, 1]}],
      "meshes": [{"name": "Skin", "primitives": [{"attributes": {"POSITION": 0, "JOINTS_0": 1, "WEIGHTS_0": 2}}]}],
      "animations": [{"name": "Wave", "samplers": [{"input": 3, "output": 4}, {"input": 3, "output": 5}], "channels": [
        {"sampler": 0, "target": {"node": 1, "path": "translation"}},
        {"sampler": 1, "target": {"node": 1, "path": "rotation"}}]}],
      "accessors": [
        {"bufferView": 0, "componentType": 5126, "type": "VEC3", "count": 3},
        {"bufferView": 1, "componentType": 5121, "type": "VEC4", "count": 3},
        {"bufferView": 1, "componentType": 5121, "type": "VEC4", "count": 3, "byteOffset": 4, "normalized": true},
        {"bufferView": 0, "componentType": 5126, "type": "SCALAR", "count": 2, "byteOffset": 60},
        {"bufferView": 0, "componentType": 5126, "type": "VEC3", "count": 2, "byteOffset": 68},
        {"bufferView": 0, "componentType": 5126, "type": "VEC4", "count": 2, "byteOffset": 92}],
      "bufferViews": [{"buffer": 0, "byteLength": 124}, {"buffer": 0, "byteOffset": 36, "byteLength": 24, "byteStride": 8}],
      "buffers": [{"uri": "data:application/octet-stream;base64,)" +
           Digest::ToBase64(buffer) + R"("}]})";
}

}  // namespace ringside
