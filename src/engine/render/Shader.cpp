#include "engine/render/Shader.h"

#include <sstream>

#include "engine/assets/Assets.h"

namespace ringside {
namespace {

constexpr std::pair<std::string_view, std::string_view> ownSources[] = {
    {
        Shader::standard,
#include "engine/render/shaders/Standard.glsl.inc"
    },
    {
        Shader::unlit,
#include "engine/render/shaders/Unlit.glsl.inc"
    },
    {
        Shader::ui,
#include "engine/render/shaders/Ui.glsl.inc"
    },
};

struct Shared {
    StringMap<Ref<Shader>> own;
    ShaderProperties globals;
};

}  // namespace

Shader::Shader(std::string shaderName, std::string source) : _source(std::move(source)) {
    name = std::move(shaderName);
    for (const std::string& line : Text::Split(_source, "\n")) {
        if (line.starts_with("#pragma ")) ReadPragma(std::string_view(line).substr(0, line.find("//")));
    }
}

void Shader::Describe(Class<Shader>& c) {
    c.Base<Asset>()
        .Function("Find", &Find)
        .Function("SetGlobalFloat", [](std::string_view key, float value) { Globals().SetFloat(key, value); })
        .Function("SetGlobalColor", [](std::string_view key, Color value) { Globals().SetColor(key, value); });
}

Ref<Shader> Shader::Find(std::string_view name) {
    for (const auto& [ownName, source] : ownSources) {
        if (ownName != name) continue;
        // A reference into the map, so the assignment below stores the shader and later calls get
        // the same one.
        Ref<Shader>& shader = Service<Shared>().own[std::string(name)];
        if (!shader) shader = New<Shader>(std::string(name), std::string(source));
        return shader;
    }
    return Assets::Load<Shader>(fmt::format("Shaders/{}", name));
}

ShaderProperties& Shader::Globals() {
    return Service<Shared>().globals;
}

void Shader::ReadPragma(std::string_view line) {
    std::istringstream words{std::string(Text::Trim(line))};
    std::string kind, property;
    words >> kind >> kind;

    if (kind == "queue") {
        words >> _renderQueue;
    } else if (kind == "texture") {
        words >> property;
        _defaults.SetTexture(property, nullptr);
        _defaults.SetVector(property + "_ST", {1, 1, 0, 0});
    } else if (kind == "property") {
        words >> property;
        Vector4 value;
        for (int i = 0; i < 4 && !words.eof(); ++i) words >> value[i];
        _defaults.SetVector(property, value);
    } else {
        return;
    }
    if (words.fail() || !words.eof()) throw Error("\"{}\" is malformed", line);
}

}  // namespace ringside
