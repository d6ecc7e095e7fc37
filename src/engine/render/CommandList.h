#pragma once

#include "engine/render/Material.h"

namespace ringside {

/// Recorded steps that a camera carries out after it has drawn; see `Camera::commandLists`.
class CommandList : public Object {
public:
    /// What the camera has just drawn into. Only to be read.
    struct CameraTarget {};
    /// A string names a temporary texture.
    using Target = std::variant<CameraTarget, std::string, Ref<RenderTexture>>;

    struct GetTemporary {
        std::string name;
        glm::ivec2 size;
        FilterMode filter;
    };
    /// What is not released goes when the list ends.
    struct ReleaseTemporary {
        std::string name;
    };
    struct SetGlobalVector {
        std::string name;
        Vector4 value;
    };
    /// Fills `to` with `from`: as the "_MainTex" of a material, or as it is without one.
    struct Blit {
        Target from, to;
        Ref<Material> material;
    };
    using Command = std::variant<GetTemporary, ReleaseTemporary, SetGlobalVector, Blit>;

    static void Describe(Class<CommandList>&) {}

    void Add(Command command) { _commands.push_back(std::move(command)); }
    const std::vector<Command>& GetCommands() const { return _commands; }

    /// Throws for a temporary texture that has not been got.
    void Execute(RenderTexture& cameraTarget) const;

    std::string name;

private:
    std::vector<Command> _commands;
};

}  // namespace ringside
