#pragma once

#include "engine/render/Shader.h"

namespace ringside {

/// A shader with values for its properties, its keywords and its place in the order of drawing.
///
/// Any property may be set. One that is neither set nor declared by the shader reads as zero. The properties
/// "_SrcBlend", "_DstBlend", "_ZWrite", "_ZTest" and "_Cull" are render state rather than uniforms.
class Material : public Asset {
public:
    /// Of the standard shader.
    Material() : Material(Shader::Find(Shader::standard)) {}
    /// Named after the shader. Without one it draws magenta.
    explicit Material(Ref<Shader> shader);

    static void Describe(Class<Material>& c);

    Ref<Material> Clone() const;

    const Ref<Shader>& GetShader() const { return _shader; }

    bool HasProperty(std::string_view property) const { return FindVector(property) || FindTexture(property); }
    /// The material's own value, else the shader's default, else null.
    const Vector4* FindVector(std::string_view property) const;
    const Ref<Texture>* FindTexture(std::string_view property) const;

    Vector4 GetVector(std::string_view property) const;
    float GetFloat(std::string_view property) const { return GetVector(property).x; }
    Color GetColor(std::string_view property) const { return Color::FromVector(GetVector(property)); }
    Ref<Texture> GetTexture(std::string_view property) const;
    void SetVector(std::string_view property, const Vector4& value) { _values.SetVector(property, value); }
    void SetFloat(std::string_view property, float value) { _values.SetFloat(property, value); }
    void SetColor(std::string_view property, const Color& value) { _values.SetColor(property, value); }
    void SetTexture(std::string_view property, const Ref<Texture>& value) { _values.SetTexture(property, value); }

    /// "_Color".
    Color GetMainColor() const { return GetColor("_Color"); }
    void SetMainColor(const Color& color) { SetColor("_Color", color); }

    /// Sets the z and w of the vector "<property>_ST", whose x and y are the tiling.
    void SetTextureOffset(std::string_view property, Vector2 offset);

    /// Sorted. Each is a macro while the shader compiles.
    const std::vector<std::string>& GetKeywords() const { return _keywords; }
    bool IsKeywordEnabled(std::string_view keyword) const;
    /// Throws for a keyword that is no identifier.
    void SetKeyword(std::string_view keyword, bool enabled);

    int GetRenderQueue() const;
    /// Below 0 means the shader's own.
    void SetRenderQueue(int queue) { _renderQueue = queue; }

private:
    friend class Renderer;

    void TearDown() override { _values.textures.clear(); }
    void SetShaderByName(const std::string& shaderName);

    Ref<Shader> _shader;
    ShaderProperties _values;
    std::vector<std::string> _keywords;
    int _renderQueue = -1;
    /// The instance id of the renderer whose own instance this is.
    int _ownerId = 0;
};

}  // namespace ringside
