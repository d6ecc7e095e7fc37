#pragma once

#include "engine/core/Text.h"
#include "engine/render/Texture.h"

namespace ringside {

/// Values for a shader's uniforms, by name. A float is the x of a vector, and a colour is a vector.
struct ShaderProperties {
    const Vector4* FindVector(std::string_view name) const { return Find(vectors, name); }
    const Ref<Texture>* FindTexture(std::string_view name) const { return Find(textures, name); }

    void SetVector(std::string_view name, const Vector4& value) { Set(vectors, name, value); }
    void SetFloat(std::string_view name, float value) { SetVector(name, {value, 0, 0, 0}); }
    void SetColor(std::string_view name, const Color& value) { SetVector(name, value.ToVector()); }
    void SetTexture(std::string_view name, const Ref<Texture>& value) { Set(textures, name, value); }

    StringMap<Vector4> vectors;
    StringMap<Ref<Texture>> textures;

private:
    template <class T>
    static const T* Find(const StringMap<T>& map, std::string_view name) {
        const auto found = map.find(name);
        return found == map.end() ? nullptr : &found->second;
    }

    /// Makes no string for a name that is there already.
    template <class T>
    static void Set(StringMap<T>& map, std::string_view name, const T& value) {
        const auto found = map.find(name);
        (found == map.end() ? map[std::string(name)] : found->second) = value;
    }
};

}  // namespace ringside
