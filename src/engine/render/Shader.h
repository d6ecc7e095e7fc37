#pragma once

#include "engine/render/ShaderProperties.h"

namespace ringside {

/// Where a material comes in the order of drawing. Up to `lastOpaque` near things draw first, beyond it far things.
namespace RenderQueue {
inline constexpr int geometry = 2000;
inline constexpr int alphaTest = 2450;
inline constexpr int lastOpaque = 2500;
inline constexpr int transparent = 3000;
}  // namespace RenderQueue

/// The values of the properties "_SrcBlend" and "_DstBlend".
enum class BlendFactor {
    Zero,
    One,
    DstColor,
    SrcColor,
    OneMinusDstColor,
    SrcAlpha,
    OneMinusSrcColor,
    DstAlpha,
    OneMinusDstAlpha,
    SrcAlphaSaturate,
    OneMinusSrcAlpha,
};

/// Both stages of a GLSL ES program in one text, with the properties that its materials have. It is compiled at first
/// draw, once for each set of keywords; one that fails is logged and draws magenta. docs/content.md has the format.
class Shader : public GpuAsset {
public:
    // The engine's own.
    /// Lit; "_Color", "_MainTex" and vertex colours multiply.
    static constexpr std::string_view standard = "Standard";
    /// The same without light, blended and two-sided: for sprites and particles.
    static constexpr std::string_view unlit = "Unlit";
    static constexpr std::string_view ui = "UI/Default";

    /// Throws for a malformed `#pragma queue` or `#pragma property`.
    Shader(std::string shaderName, std::string source);

    static void Describe(Class<Shader>& c);

    /// One of the engine's own, or the built-in resource "Shaders/<name>"; empty when there is none.
    static Ref<Shader> Find(std::string_view name);

    /// What a uniform is given when the material has no such property.
    static ShaderProperties& Globals();

    const std::string& GetSource() const { return _source; }
    int GetRenderQueue() const { return _renderQueue; }
    /// The declared properties, with their first values.
    const ShaderProperties& GetDefaults() const { return _defaults; }

private:
    void ReadPragma(std::string_view line);

    std::string _source;
    int _renderQueue = RenderQueue::geometry;
    ShaderProperties _defaults;
};

}  // namespace ringside
