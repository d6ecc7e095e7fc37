#pragma once

// The driver's copies of assets. For Gpu's own sources only.

#include <GLES3/gl3.h>

#include "engine/render/Gpu.h"

namespace ringside {

/// Owns one of the driver's objects.
struct Gpu::Name {
    using Make = void (*)(GLsizei, GLuint*);
    using Free = void (*)(GLsizei, const GLuint*);

    Name(Make make, Free free) : _free(free) { make(1, &_id); }
    Name(const Name&) = delete;
    ~Name() { _free(1, &_id); }

    operator GLuint() const { return _id; }

private:
    GLuint _id = 0;
    Free _free;
};

struct Gpu::TextureCopy {
    Name texture{glGenTextures, glDeleteTextures};
    std::optional<Name> framebuffer;
    std::optional<Name> depth;
    /// With several samples a pixel, drawing goes here, and reaches the texture when that is next read.
    std::optional<Name> sampleFramebuffer;
    std::optional<Name> sampleColors;
    bool hasNewSamples = false;
    uint64_t version = 0;
    /// What the driver's storage was made for.
    std::optional<TextureShape> shape;
    std::optional<std::tuple<FilterMode, WrapMode, WrapMode>> sampling;
};

struct Gpu::MeshCopy {
    Name layout{glGenVertexArrays, glDeleteVertexArrays};
    Name vertices{glGenBuffers, glDeleteBuffers};
    Name indices{glGenBuffers, glDeleteBuffers};
    uint64_t version = 0;
    bool isSound = false;
};

struct Gpu::Program {
    struct Uniform {
        std::string name;
        GLint location;
        GLenum type;
    };

    /// Throws with the compiler's log.
    Program(const Shader& shader, const std::vector<std::string>& keywords, bool skinned);

    Name id{[](GLsizei, GLuint* made) { *made = glCreateProgram(); },
            [](GLsizei, const GLuint* made) { glDeleteProgram(*made); }};
    std::vector<Uniform> uniforms;
};

struct Gpu::ShaderCopy {
    /// By keywords, plain and skinned. Null stands for one that failed.
    std::map<std::vector<std::string>, std::unique_ptr<Program>> variants[2];
};

/// The locations in shaders/Prelude.glsl.
namespace Attribute {
enum : GLuint { position, normal, uv, color, bones, weights };
}

}  // namespace ringside
