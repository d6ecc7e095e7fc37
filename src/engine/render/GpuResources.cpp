/*
 * Makes the driver's copies of textures, meshes and shaders, and brings them up to date when they
 * are bound. Each texture and mesh copy remembers the asset version it was sent at; a differing
 * version makes the matching Bind send the data again, and an equal one costs little more than the
 * bind itself. Framebuffers and depth buffers are added to a texture's copy later, by MakeDrawable
 * and RequireDepth. Shader programs are compiled once for each set of keywords, plain or skinned,
 * and a failure is remembered too. These functions work on whatever is bound to the context, so
 * the order of the bind calls matters.
 */
#include "engine/render/GpuResources.h"

#include "engine/render/SkinnedMeshRenderer.h"

namespace ringside {
namespace {

constexpr std::string_view prelude =
#include "engine/render/shaders/Prelude.glsl.inc"
    ;

/// A texture whose size and format stay, as a video's picture does from frame to frame, keeps the storage that it has.
/// True when the storage is made anew.
bool SendPixels(Texture& texture, std::optional<Gpu::TextureShape>& shape) {
    // Null for a texture of another class, such as a render texture. It then has no pixels to send
    // and gets storage with undefined contents.
    const Ref<Texture2D> image = Cast<Texture2D>(Ref(texture));
    const bool isAlpha = image && image->GetFormat() == Texture2D::Format::Alpha;
    const GLenum format = isAlpha ? GL_RED : GL_RGBA;
    const uint8_t* pixels = image ? image->GetPixels().data() : nullptr;
    const Gpu::TextureShape wanted{texture.GetWidth(), texture.GetHeight(), isAlpha};
    // Without pixels the storage is always made anew, since glTexSubImage2D needs data to read. An
    // empty shape equals nothing, so the first call takes the other branch too.
    const bool isKept = pixels && shape == wanted;
    if (isKept) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, wanted.width, wanted.height, format, GL_UNSIGNED_BYTE, pixels);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, isAlpha ? GL_R8 : GL_RGBA8, wanted.width, wanted.height, 0, format,
                     GL_UNSIGNED_BYTE, pixels);
        shape = wanted;
    }
    // Only after the upload, because the pointer leads into the image's own pixels and the driver
    // reads them during the call.
    if (image) image->ReleasePixels();
    if (isKept || !isAlpha) return !isKept;
    // A one-channel texture is stored as red but read as white with that alpha: a byte of 255
    // gives (1, 1, 1, 1), a byte of 0 gives (1, 1, 1, 0). The swizzle belongs to the texture
    // object, so updates that keep the storage need not set it again.
    for (const GLenum channel : {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B}) {
        glTexParameteri(GL_TEXTURE_2D, channel, GL_ONE);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    return true;
}

void SetSampling(const Texture& texture) {
    const GLint filter = texture.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const auto wrap = [](WrapMode mode) -> GLint {
        return mode == WrapMode::Repeat ? GL_REPEAT : mode == WrapMode::Mirror ? GL_MIRRORED_REPEAT : GL_CLAMP_TO_EDGE;
    };
    // Another kind of texture set to Trilinear gets plain linear filtering, as no mipmaps are made
    // for it.
    const bool hasMipmaps = texture.filterMode == FilterMode::Trilinear && texture.GetClass().IsA(ClassOf<Texture2D>());
    if (hasMipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, hasMipmaps ? GL_LINEAR_MIPMAP_LINEAR : filter);
    // Magnification has no mipmap modes, so it takes the plain filter even when there are mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap(texture.wrapModeU));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap(texture.wrapModeV));
}

template <class T>
GLsizeiptr BytesOf(const std::vector<T>& array) {
    return static_cast<GLsizeiptr>(array.size() * sizeof(T));
}

/// The arrays lie one after another in the buffer, just as the mesh has them.
void SendVertices(const Mesh& mesh, GLenum usage) {
    const GLsizeiptr size = BytesOf(mesh.positions) + BytesOf(mesh.normals) + BytesOf(mesh.uv) + BytesOf(mesh.colors) +
                            BytesOf(mesh.boneWeights);
    // Reserves room for all the arrays at once; the sends below fill it piece by piece.
    glBufferData(GL_ARRAY_BUFFER, size, nullptr, usage);

    GLintptr offset = 0;
    const auto send = [&](const auto& array) {
        if (!array.empty()) glBufferSubData(GL_ARRAY_BUFFER, offset, BytesOf(array), array.data());
        // Gives where this array starts and moves the offset past it. With 100 positions of 12
        // bytes, the positions start at 0 and the normals at 1200.
        return std::exchange(offset, offset + BytesOf(array));
    };
    // An array that does not have one element for each position is switched off, so that drawing
    // cannot read past its end. The shader then sees the attribute's constant value.
    const auto enable = [&](GLuint attribute, const auto& array) {
        (array.size() == mesh.positions.size() ? glEnableVertexAttribArray : glDisableVertexAttribArray)(attribute);
    };
    const auto sendFloats = [&]<class T>(GLuint attribute, const std::vector<T>& array) {
        enable(attribute, array);
        // The number of components follows from the element's size, so T must consist of floats
        // alone. With a buffer bound, the last argument is an offset into it, though its type is a
        // pointer.
        glVertexAttribPointer(attribute, sizeof(T) / sizeof(float), GL_FLOAT, GL_FALSE, 0,
                              std::bit_cast<void*>(send(array)));
    };
    sendFloats(Attribute::position, mesh.positions);
    sendFloats(Attribute::normal, mesh.normals);
    sendFloats(Attribute::uv, mesh.uv);
    sendFloats(Attribute::color, mesh.colors);

    const GLintptr skin = send(mesh.boneWeights);
    enable(Attribute::bones, mesh.boneWeights);
    enable(Attribute::weights, mesh.boneWeights);
    glVertexAttribIPointer(Attribute::bones, 4, GL_INT, sizeof(BoneWeight), std::bit_cast<void*>(skin));
    glVertexAttribPointer(Attribute::weights, 4, GL_FLOAT, GL_FALSE, sizeof(BoneWeight),
                          std::bit_cast<void*>(skin + offsetof(BoneWeight, weights)));
}

// Serves shaders and programs alike, depending on the getter passed in. A log longer than the
// buffer is cut off.
std::string ReadLog(GLuint id, void (*get)(GLuint, GLsizei, GLsizei*, GLchar*)) {
    char log[2048];
    GLsizei length = 0;
    get(id, sizeof(log), &length, log);
    return std::string(Text::Trim({log, static_cast<size_t>(length)}));
}

void AttachStage(GLuint program, GLenum kind, std::string_view defines, std::string_view source) {
    // The version has to be the first line, and the defines precede the prelude so that it can
    // test them too. The #line makes the compiler count from the start of the shader's own source
    // in its messages.
    const std::string text = fmt::format("#version 300 es\n{}{}{}\n#line 1\n{}",
                                         kind == GL_VERTEX_SHADER ? "#define VERTEX\n" : "", defines, prelude, source);
    const char* start = text.c_str();
    const GLuint stage = glCreateShader(kind);
    glShaderSource(stage, 1, &start, nullptr);
    glCompileShader(stage);
    glAttachShader(program, stage);
    // It lasts as long as the program.
    glDeleteShader(stage);

    // An attached stage is only marked for deletion, so its status and log can still be read.
    GLint compiled = GL_FALSE;
    glGetShaderiv(stage, GL_COMPILE_STATUS, &compiled);
    if (!compiled) throw Error("{}", ReadLog(stage, glGetShaderInfoLog));
}

}  // namespace

// Both stages come from the same source, told apart by VERTEX. If a stage or the link fails, the
// exception still frees the program, because the id member is already constructed.
Gpu::Program::Program(const Shader& shader, const std::vector<std::string>& keywords, bool skinned) {
    std::string defines;
    if (skinned) defines = fmt::format("#define SKINNED\n#define MAX_BONES {}\n", SkinnedMeshRenderer::maxGpuBones);
    for (const std::string& keyword : keywords) defines += fmt::format("#define {}\n", keyword);
    AttachStage(id, GL_VERTEX_SHADER, defines, shader.GetSource());
    AttachStage(id, GL_FRAGMENT_SHADER, defines, shader.GetSource());

    GLint linked = GL_FALSE, count = 0;
    glLinkProgram(id);
    glGetProgramiv(id, GL_LINK_STATUS, &linked);
    if (!linked) throw Error("{}", ReadLog(id, glGetProgramInfoLog));

    glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[128];
        GLint elements = 0;
        GLenum type = 0;
        glGetActiveUniform(id, i, sizeof(name), nullptr, &elements, &type, name);
        // Uniforms without a location of their own, such as members of a uniform block, are left
        // out.
        if (const GLint location = glGetUniformLocation(id, name); location >= 0)
            uniforms.push_back({name, location, type});
    }
}

Gpu::TextureCopy& Gpu::Bind(Texture& texture) {
    // A new copy has version 0 and an asset starts at 1, so the first bind always sends.
    auto& copy = CopyOf<TextureCopy>(texture);
    glBindTexture(GL_TEXTURE_2D, copy.texture);
    if (std::exchange(copy.version, texture.GetVersion()) != texture.GetVersion()) {
        // The sampling stays with the texture's storage, but mipmaps are made of the pixels.
        if (SendPixels(texture, copy.shape) || texture.filterMode == FilterMode::Trilinear) copy.sampling.reset();
    }
    const std::tuple sampling(texture.filterMode, texture.wrapModeU, texture.wrapModeV);
    // An empty sampling differs from every setting, so the reset above forces this call.
    if (std::exchange(copy.sampling, sampling) != sampling) SetSampling(texture);
    return copy;
}

void Gpu::AttachBuffer(std::optional<Name>& buffer, const RenderTexture& texture, GLenum format, GLenum attachment) {
    // One sample is passed as 0, which asks for ordinary storage without multisampling.
    const GLsizei samples = texture.GetSamples() > 1 ? texture.GetSamples() : 0;
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.emplace(glGenRenderbuffers, glDeleteRenderbuffers));
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, texture.GetWidth(), texture.GetHeight());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, *buffer);
}

Gpu::TextureCopy& Gpu::MakeDrawable(RenderTexture& texture) {
    // Binding comes first because it gives the texture the storage that the framebuffer attaches.
    // A framebuffer that already exists is returned without being bound.
    TextureCopy& copy = Bind(texture);
    if (copy.framebuffer) return copy;

    glBindFramebuffer(GL_FRAMEBUFFER, copy.framebuffer.emplace(glGenFramebuffers, glDeleteFramebuffers));
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copy.texture, 0);
    if (texture.GetSamples() > 1) {
        glBindFramebuffer(GL_FRAMEBUFFER, copy.sampleFramebuffer.emplace(glGenFramebuffers, glDeleteFramebuffers));
        AttachBuffer(copy.sampleColors, texture, GL_RGBA8, GL_COLOR_ATTACHMENT0);
        // The clear below goes to the samples, so the texture itself is out of date from the
        // start.
        copy.hasNewSamples = true;
    }
    Unrestrict();
    // New storage holds undefined pixels, so it is cleared before anything can show or blend with
    // them.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    return copy;
}

void Gpu::RequireDepth() {
    if (!_target || _target->IsWindow() || !_target->HasDepth() || HasDepthBuffer()) return;
    // A software driver loses track of some of what it made for a frame in flight whose framebuffer gains a buffer, so
    // what was drawn so far is finished first. That happens once for a target. Drawing has bound the framebuffer.
    glFinish();
    AttachBuffer(CopyOf<TextureCopy>(*_target).depth, *_target, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT);
    Unrestrict();
    // glClear leaves the depth buffer alone while depth writes are off.
    SetDepthWrite(true);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

bool Gpu::HasDepthBuffer() const {
    if (_target && _target->IsWindow()) return _target->HasDepth();
    // Tells whether the buffer has been made, not whether the texture asks for one: before
    // RequireDepth the answer is false.
    return _target && CopyOf<TextureCopy>(*_target).depth;
}

bool Gpu::Bind(Mesh& mesh) {
    auto& copy = CopyOf<MeshCopy>(mesh);
    // The layout records the attribute pointers and the index buffer, so it is bound before either
    // is set.
    glBindVertexArray(copy.layout);
    // An unsound mesh is refused from here on without another check or log line, until its version
    // changes.
    if (copy.version == mesh.GetVersion()) return copy.isSound;

    // The first send counts as static; a mesh that is sent again has shown that it changes.
    const GLenum usage = std::exchange(copy.version, mesh.GetVersion()) == 0 ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
    // One index too large would make the driver read beyond the vertices. With 4 vertices the
    // highest allowed index is 3.
    copy.isSound = std::ranges::all_of(mesh.indices, [&](uint32_t index) { return index < mesh.positions.size(); });
    if (!copy.isSound) {
        Log::Error("the mesh \"{}\" has an index beyond its {} vertices", mesh.name, mesh.positions.size());
        return false;
    }
    glBindBuffer(GL_ARRAY_BUFFER, copy.vertices);
    SendVertices(mesh, usage);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, copy.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, BytesOf(mesh.indices), mesh.indices.data(), usage);
    return true;
}

const Gpu::Program* Gpu::Bind(const Material& material, bool skinned) {
    const Program* program = Compile(material, skinned);
    // When there is no program, the one in use before stays in use, so the caller has to check for
    // null.
    if (program) glUseProgram(program->id);
    return program;
}

const Gpu::Program* Gpu::Compile(const Material& material, bool skinned) {
    if (!material.GetShader()) return nullptr;
    Shader& shader = *material.GetShader();
    // The entry goes in as null before compiling. If that throws, the null stays, so a broken
    // variant is reported once and not compiled again at each draw.
    const auto [variant, isNew] = CopyOf<ShaderCopy>(shader).variants[skinned].try_emplace(material.GetKeywords());
    if (isNew) {
        try {
            variant->second = std::make_unique<Program>(shader, material.GetKeywords(), skinned);
        } catch (const Error& error) {
            Log::Error("the shader \"{}\" does not compile: {}", shader.name, error.what());
        }
    }
    return variant->second.get();
}

}  // namespace ringside
