/*
 * Replays recorded commands in the order they were added. `Execute` makes a fresh `Executor` for
 * each run, and `std::visit` picks its overload for each command. Temporary textures live in that
 * executor by name, so a blit finds only what an earlier command of the same run got and has not
 * released.
 */
#include "engine/render/CommandList.h"

#include "engine/render/Painter.h"

namespace ringside {
namespace {

/// Carries out each kind of command.
struct Executor {
    void operator()(const CommandList::GetTemporary& command) {
        // Getting a name that is already held replaces its texture.
        const auto& texture = temporaries[command.name] = New<RenderTexture>(command.size.x, command.size.y);
        texture->filterMode = command.filter;
    }

    void operator()(const CommandList::ReleaseTemporary& command) { temporaries.erase(command.name); }

    void operator()(const CommandList::SetGlobalVector& command) const {
        // The value stays in the shared globals after the list has ended.
        Shader::Globals().SetVector(command.name, command.value);
    }

    void operator()(const CommandList::Blit& command) const {
        RenderTexture &from = Resolve(command.from), &to = Resolve(command.to);
        if (command.material) {
            Service<Painter>().PaintFullScreen(from, to, *command.material);
        } else {
            Service<Gpu>().Copy(from, &to);
        }
    }

    RenderTexture& Resolve(const CommandList::Target& target) const {
        if (const auto* texture = std::get_if<Ref<RenderTexture>>(&target)) return **texture;
        const auto* name = std::get_if<std::string>(&target);
        // Neither a texture nor a name leaves only `CameraTarget`.
        if (!name) return cameraTarget;
        const auto found = temporaries.find(*name);
        if (found == temporaries.end()) throw Error("a command list has no temporary texture \"{}\"", *name);
        return *found->second;
    }

    RenderTexture& cameraTarget;
    StringMap<Ref<RenderTexture>> temporaries;
};

}  // namespace

void CommandList::Execute(RenderTexture& cameraTarget) const {
    Executor executor{cameraTarget};
    for (const Command& command : _commands) std::visit(executor, command);
}

}  // namespace ringside
