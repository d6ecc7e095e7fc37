/*
 * Looks a property up in two layers: first what was set on the material, then the defaults of its
 * shader. Floats, colours and vectors share one map of vectors, while textures have their own.
 * Keywords stay sorted and unique, which the lookup of a keyword relies on. Saving and cloning
 * both go through what `Describe` registers, so a member left out there is not carried over.
 */
#include "engine/render/Material.h"

#include <fmt/format.h>

namespace ringside {
namespace {

// Takes "_ALPHATEST_ON", but neither "2D" nor an empty text. The characters go through unsigned
// char because the classification functions are undefined for negative values.
bool IsIdentifier(std::string_view text) {
    const auto fits = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
    return !text.empty() && !std::isdigit(static_cast<unsigned char>(text[0])) && std::ranges::all_of(text, fits);
}

// Falls back to a tiling of 1 and no offset. `GetVector` would give zeros instead, and so a tiling
// of 0.
Vector4 TilingAndOffset(const Material& material, std::string_view key) {
    const Vector4* value = material.FindVector(key);
    return value ? *value : Vector4(1, 1, 0, 0);
}

// Turns "_MainTex" into "_MainTex_ST". The buffer has no terminating zero, so it must be read
// together with its size.
fmt::memory_buffer TilingKey(std::string_view property) {
    fmt::memory_buffer key;
    fmt::format_to(std::back_inserter(key), "{}_ST", property);
    return key;
}

}  // namespace

Material::Material(Ref<Shader> shader) : _shader(std::move(shader)) {
    // Reads the member because the parameter has already been moved from.
    if (_shader) name = _shader->name;
}

void Material::Describe(Class<Material>& c) {
    // A file has three ways to write a value; all of them end up among the vectors, which is what a copy reads.
    c.Base<Asset>()
        .Holds(&Material::_shader)
        .Factory([](const Ref<Shader>& shader) { return New<Material>(shader); })
        .Method<&Material::Clone>("Clone")
        .Property(
            "shader", [](Material& self) { return self._shader ? self._shader->name : std::string(); },
            &Material::SetShaderByName)
        .Property(
            "floats", [](Material&) { return StringMap<float>(); },
            [](Material& self, const StringMap<float>& floats) {
                for (const auto& [key, value] : floats) self.SetFloat(key, value);
            },
            Access::SavedOnly)
        .Property(
            "colors", [](Material&) { return StringMap<Color>(); },
            [](Material& self, const StringMap<Color>& colors) {
                for (const auto& [key, value] : colors) self.SetColor(key, value);
            },
            Access::SavedOnly)
        .Property(
            "vectors", [](Material& self) { return self._values.vectors; },
            [](Material& self, const StringMap<Vector4>& vectors) { self._values.vectors = vectors; },
            Access::SavedOnly)
        .Property(
            "textures", [](Material& self) { return self._values.textures; },
            [](Material& self, const StringMap<Ref<Texture>>& textures) { self._values.textures = textures; },
            Access::SavedOnly)
        .Property(
            "keywords", &Material::GetKeywords,
            [](Material& self, const std::vector<std::string>& keywords) {
                // Goes through `SetKeyword` so that a list in any order, or with duplicates, ends
                // up sorted and unique, and a bad keyword throws.
                for (const std::string& keyword : keywords) self.SetKeyword(keyword, true);
            },
            Access::SavedReadOnly)
        .Field("renderQueue", &Material::_renderQueue)
        .Property("color", &Material::GetMainColor, &Material::SetMainColor, Access::ScriptOnly)
        .Method<&Material::HasProperty>("HasProperty")
        .Method<&Material::GetFloat>("GetFloat")
        .Method<&Material::SetFloat>("SetFloat")
        .Method<&Material::GetColor>("GetColor")
        .Method<&Material::SetColor>("SetColor")
        .Method<&Material::GetVector>("GetVector")
        .Method<&Material::SetVector>("SetVector")
        .Method<&Material::GetTexture>("GetTexture")
        .Method<&Material::SetTexture>("SetTexture")
        .Method<&Material::SetKeyword>("SetKeyword");
}

Ref<Material> Material::Clone() const {
    // `_ownerId` is not registered in `Describe`, so the clone starts at 0 and belongs to no
    // renderer.
    const Ref<Material> clone = New<Material>(_shader);
    // The saved fields are all that a material is; the getters change nothing.
    GetClass().CopySavedFields(const_cast<Material*>(this), clone.Get());
    return clone;
}

// The result points at a stored value, of the material or of its shader, rather than at a copy.
// Use it at once instead of keeping it across changes.
const Vector4* Material::FindVector(std::string_view property) const {
    const Vector4* value = _values.FindVector(property);
    return value || !_shader ? value : _shader->GetDefaults().FindVector(property);
}

const Ref<Texture>* Material::FindTexture(std::string_view property) const {
    const Ref<Texture>* value = _values.FindTexture(property);
    return value || !_shader ? value : _shader->GetDefaults().FindTexture(property);
}

Vector4 Material::GetVector(std::string_view property) const {
    const Vector4* value = FindVector(property);
    return value ? *value : Vector4();
}

Ref<Texture> Material::GetTexture(std::string_view property) const {
    const Ref<Texture>* value = FindTexture(property);
    return value ? *value : nullptr;
}

// Setting the offset (0.5, 0) where the vector is (2, 2, 0, 0) stores (2, 2, 0.5, 0). A tiling
// that came from the shader's defaults is thereby copied into the material and from then on hides
// the default.
void Material::SetTextureOffset(std::string_view property, Vector2 offset) {
    const fmt::memory_buffer buffer = TilingKey(property);
    const std::string_view key(buffer.data(), buffer.size());
    SetVector(key, {Vector2(TilingAndOffset(*this, key)), offset});
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::ranges::binary_search(_keywords, keyword);
}

void Material::SetKeyword(std::string_view keyword, bool enabled) {
    // Checked before the list is touched, so a throw leaves the keywords as they were. Disabling
    // is checked too.
    if (!IsIdentifier(keyword)) throw Error("\"{}\" cannot be a shader keyword", keyword);
    // Erasing first means that enabling twice leaves one copy, and disabling an absent keyword
    // does nothing. The insertion point keeps the order: "B" goes between "A" and "C".
    std::erase(_keywords, keyword);
    if (enabled) _keywords.emplace(std::ranges::lower_bound(_keywords, keyword), keyword);
}

// A queue of 0 counts as the material's own, as only negative values defer to the shader.
int Material::GetRenderQueue() const {
    return _renderQueue >= 0 ? _renderQueue : _shader ? _shader->GetRenderQueue() : RenderQueue::geometry;
}

void Material::SetShaderByName(const std::string& shaderName) {
    const Ref<Shader> shader = Shader::Find(shaderName);
    // Thrown before the assignment, so the old shader stays. An empty name is let through because
    // that is what the getter gives for a material without a shader.
    if (!shader && !shaderName.empty()) throw Error("there is no shader \"{}\"", shaderName);
    _shader = shader;
}

}  // namespace ringside
