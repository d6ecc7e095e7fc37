/*
 * Carries out clears, draws and copies through OpenGL ES, and sends the state that draws change
 * only when it differs from what was sent last. A caller sets a target, asks for clears, which
 * stay pending, and then draws; a draw, a change of target or a `Resolve` carries the clears out.
 * `Record` takes down what a draw's picture depends on without drawing, for `IsAlike` to compare
 * with another record. `Copy`, `Present` and `Read` start with `Resolve`, which unsets the target,
 * so `SetTarget` must come again before the next draw.
 */
#include <glm/gtc/type_ptr.hpp>

#include "engine/device/Window.h"
#include "engine/render/GpuResources.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace ringside {
namespace {

constexpr std::string_view magentaSource =
#include "engine/render/shaders/Magenta.glsl.inc"
    ;
constexpr std::string_view presentSource =
#include "engine/render/shaders/Present.glsl.inc"
    ;
constexpr std::string_view backdropSource =
#include "engine/render/shaders/Backdrop.glsl.inc"
    ;

/// In the order of `BlendFactor`.
constexpr GLenum blendFactors[] = {
    GL_ZERO,
    GL_ONE,
    GL_DST_COLOR,
    GL_SRC_COLOR,
    GL_ONE_MINUS_DST_COLOR,
    GL_SRC_ALPHA,
    GL_ONE_MINUS_SRC_COLOR,
    GL_DST_ALPHA,
    GL_ONE_MINUS_DST_ALPHA,
    GL_SRC_ALPHA_SATURATE,
    GL_ONE_MINUS_SRC_ALPHA,
};

// Reads a material's number as a whole one within 0 to `highest`: 3.2 with a highest of 2 gives 2.
// `usual` comes back unclamped, which lets `Record` pass -1 to mark a property that is not set.
int Setting(const Material& material, std::string_view property, int usual, int highest) {
    const Vector4* value = material.FindVector(property);
    return value ? std::clamp(RoundToInt(value->x), 0, highest) : usual;
}

bool UsesDepth(const Material& material) {
    return Setting(material, "_ZTest", 1, 1) || Setting(material, "_ZWrite", 1, 1);
}

/// Whether a shader's picture follows from its object's place only through where the object lands on the target: its
/// own text reads the world's space in no other way than through `ToClip(WorldPosition())`.
bool IsPlacedOnlyOnTarget(const Shader& shader) {
    constexpr std::string_view placing = "ToClip(WorldPosition())";
    std::string rest = shader.GetSource();
    // With each allowed use cut out, a worldly name that is left must stand in some other use. The
    // match is by plain text, so a mere mention or different spacing also gives false, which only
    // costs the caller a record.
    for (size_t at; (at = rest.find(placing)) != std::string::npos;) rest.erase(at, placing.size());
    constexpr std::string_view worldly[] = {"WorldPosition", "WorldNormal",    "ToWorld",
                                            "ToClip",        "_ObjectToWorld", "_WorldToClip"};
    return std::ranges::none_of(worldly, [&](std::string_view name) { return rest.find(name) != std::string::npos; });
}

/// In the order of `Gpu::Capability`.
constexpr GLenum capabilities[] = {GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_SCISSOR_TEST, GL_STENCIL_TEST};

/// Sends `value` unless it is what was sent last.
template <class T, class Send>
void SendChanged(std::optional<T>& sent, const T& value, Send send) {
    // An empty `sent` equals no value, so the first call sends whatever it is given.
    if (sent == value) return;
    sent = value;
    send();
}

/// The scissor test must be off.
void Blit(GLuint source, const Texture& from, GLuint destination, const Texture& to) {
    // Without a change of size each pixel has its own texel, and filtering would gain nothing.
    const bool smooth = from.filterMode != FilterMode::Point && to.GetSize() != from.GetSize();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
    glBlitFramebuffer(0, 0, from.GetWidth(), from.GetHeight(), 0, 0, to.GetWidth(), to.GetHeight(), GL_COLOR_BUFFER_BIT,
                      smooth ? GL_LINEAR : GL_NEAREST);
}

// The material comes first, then the pass, then the globals; a name that none of them has reads as
// zero.
Vector4 ChooseVector(std::string_view name, const Material& material, const ShaderProperties* ofPass) {
    const Vector4* value = material.FindVector(name);
    if (!value && ofPass) value = ofPass->FindVector(name);
    if (!value) value = Shader::Globals().FindVector(name);
    return value ? *value : Vector4();
}

}  // namespace

Gpu::Gpu()
    : _white(New<Texture2D>()),
      _clear(New<Texture2D>()),
      _magenta(New<Material>(New<Shader>("Magenta", std::string(magentaSource)))),
      _present(New<Material>(New<Shader>("Present", std::string(presentSource)))),
      _backdrop(New<Material>(New<Shader>("Backdrop", std::string(backdropSource)))) {
    // The GL calls below need a current context, so the window comes first.
    Service<Window>().Open();
    std::ranges::fill(_white->EditPixels(), 255);
    // A texture of one texel reads the same through either filter, and the nearest costs a software rasterizer a
    // quarter of the fetches.
    _white->filterMode = _clear->filterMode = FilterMode::Point;
    // Rows are packed without padding. With the default of 4, the driver would take a row of 5
    // bytes to fill 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Letting equal depth pass allows the same surface to be drawn again over itself.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DITHER);
}

void Gpu::SetTarget(RenderTexture& target) {
    const bool isNew = _target.Get() != &target;
    // Pending clears belong to the old target, whose framebuffer is still bound here. Setting the
    // same target again leaves them pending.
    if (isNew) FlushClears();
    _target = target;
    if (target.IsWindow()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
        TextureCopy& copy = MakeDrawable(target);
        // Tells `Resolve` that there will be samples to blend into the plain framebuffer.
        copy.hasNewSamples = copy.sampleFramebuffer.has_value();
        glBindFramebuffer(GL_FRAMEBUFFER, copy.hasNewSamples ? *copy.sampleFramebuffer : *copy.framebuffer);
    }
    glViewport(0, 0, target.GetWidth(), target.GetHeight());
}

void Gpu::ClearColor(const Color& color) {
    _pendingColor = color;
}

void Gpu::ClearDepth() {
    // Without a buffer there is nothing to clear, as `RequireDepth` makes one that starts out
    // cleared. The stencil goes along with the depth.
    if (HasDepthBuffer()) _pendingDepth = _pendingStencil = true;
}

void Gpu::ClearStencil() {
    if (HasDepthBuffer()) _pendingStencil = true;
}

void Gpu::FlushClears() {
    GLbitfield buffers = (_pendingColor ? GL_COLOR_BUFFER_BIT : 0) | (_pendingDepth ? GL_DEPTH_BUFFER_BIT : 0) |
                         (_pendingStencil ? GL_STENCIL_BUFFER_BIT : 0);
    // Without a target the requests are kept, and fall to the next one that is set.
    if (!buffers || !_target) return;
    // `glClear` obeys the scissor, so a clip left by the last draw would confine it.
    Unrestrict();
    if (_pendingColor) glClearColor(_pendingColor->r, _pendingColor->g, _pendingColor->b, _pendingColor->a);
    // `glClear` leaves the depth alone while depth writes are off.
    if (_pendingDepth) SetDepthWrite(true);
    glClear(buffers);
    _pendingColor.reset();
    _pendingDepth = _pendingStencil = false;
}

void Gpu::EndFrame() {
    // Dropped before the flush, so that only a pending colour is still cleared.
    _pendingDepth = _pendingStencil = false;
    FlushClears();
}

void Gpu::Switch(Capability capability, bool on) {
    SendChanged(_sent.switches[capability], on, [&] { (on ? glEnable : glDisable)(capabilities[capability]); });
}

void Gpu::SetDepthWrite(bool on) {
    SendChanged(_sent.depthWrite, on, [&] { glDepthMask(on); });
}

void Gpu::SetRenderState(const Material& material, bool mirrored) {
    const auto setting = std::bind_front(Setting, std::cref(material));
    constexpr int lastFactor = std::size(blendFactors) - 1;
    const GLenum source = blendFactors[setting("_SrcBlend", 1, lastFactor)];
    const GLenum destination = blendFactors[setting("_DstBlend", 0, lastFactor)];
    // One and zero simply replace what was there, so blending can be off. Settings of 5 and 10
    // pick source alpha and one minus source alpha, and turn it on.
    Switch(blend, source != GL_ONE || destination != GL_ZERO);
    // Alpha adds up to coverage whatever the colours do, so an opaque target stays opaque.
    SendChanged(_sent.blendFactors, {source, destination},
                [&] { glBlendFuncSeparate(source, destination, GL_ONE, GL_ONE_MINUS_SRC_ALPHA); });

    Switch(depthTest, setting("_ZTest", 1, 1));
    SetDepthWrite(setting("_ZWrite", 1, 1));

    const int cull = setting("_Cull", 2, 2);
    Switch(cullFace, cull != 0);
    // Front faces wind clockwise, and mirroring reverses that. A `_Cull` of 1 drops front faces, 2
    // drops back faces and 0 neither.
    const GLenum face = cull == 1 ? GL_FRONT : GL_BACK, front = mirrored ? GL_CCW : GL_CW;
    SendChanged(_sent.culling, {face, front}, [&] {
        glCullFace(face);
        glFrontFace(front);
    });
}

void Gpu::Restrict(const std::optional<Rect>& clip, Stencil stencil) {
    Switch(scissorTest, clip.has_value());
    if (clip) {
        const auto snap = [&](Vector2 point) {
            // Needs a target, whose size bounds both corners: a clip from x = -10 to 50.4 becomes
            // 0 to 50.
            return clamp(glm::ivec2(RoundToInt(point.x), RoundToInt(point.y)), {}, glm::ivec2(_target->GetSize()));
        };
        // A clip that lies outside or is inverted ends up with a size of 0 and hides everything;
        // GL rejects a negative size.
        const glm::ivec2 low = snap(clip->Min()), size = max(snap(clip->Max()) - low, 0);
        SendChanged(_sent.scissor, {low.x, low.y, size.x, size.y}, [&] { glScissor(low.x, low.y, size.x, size.y); });
    }
    Switch(stencilTest, stencil != Stencil::Ignore);
    // With the test off its function has no effect, so what was last sent can stand.
    if (stencil == Stencil::Ignore) return;

    // A mask fails the test on purpose: it marks its pixels and shows nothing.
    const bool writes = stencil == Stencil::Write;
    // A mask writes the reference 1 where it fails. `KeepInside` then draws where the lowest bit
    // is 1, and `KeepOutside` where it is not.
    const GLenum test = writes ? GL_NEVER : stencil == Stencil::KeepInside ? GL_EQUAL : GL_NOTEQUAL;
    const GLenum onFailure = writes ? GL_REPLACE : GL_KEEP;
    SendChanged(_sent.stencil, {test, onFailure}, [&] {
        glStencilFunc(test, 1, 1);
        glStencilOp(onFailure, GL_KEEP, GL_KEEP);
    });
}

void Gpu::Unrestrict() {
    Switch(scissorTest, false);
    Switch(stencilTest, false);
}

void Gpu::Draw(const DrawItem& item, const Pass& pass, Stencil stencil) {
    const auto [first, count, topology] = item.range;
    // `first` is widened before the sum, so a large start cannot wrap round and pass as a range
    // within the mesh.
    if (count == 0 || size_t{first} + count > item.mesh->indices.size() || !Bind(*item.mesh)) return;

    const bool skinned = !item.skin.empty();
    const Material* material = item.material;
    const Program* program = material ? Bind(*material, skinned) : nullptr;
    // `material` changes along with the program, so that the state and the uniforms below are the
    // magenta material's too.
    if (!program) program = Bind(*(material = _magenta.Get()), skinned);
    if (!program) return;

    // The stencil shares the depth's buffer, so a masked draw needs it even in a pass without
    // depth.
    if (stencil != Stencil::Ignore || (UsesDepth(*material) && !pass.withoutDepth)) RequireDepth();
    // Must come before the state is set, since flushing may itself change depth writes, the
    // scissor and the stencil test.
    FlushClears();
    // A negative determinant means a mirrored mesh, as with a scale of (-1, 1, 1). Under
    // `invertCulling` the two reversals cancel out.
    SetRenderState(*material, (determinant(glm::mat3(item.matrix)) < 0) != pass.invertCulling);
    // Overrides what `SetRenderState` has just taken from the material, so it must follow it.
    if (pass.withoutDepth) {
        Switch(depthTest, false);
        SetDepthWrite(false);
    }
    SetUniforms(*program, *material, item, pass);
    if (skinned) SendSkin(item.skin);
    // What a mesh lacks. Drawing from an array may spoil these.
    glVertexAttrib3f(Attribute::normal, 0, 0, -1);
    glVertexAttrib2f(Attribute::uv, 0, 0);
    glVertexAttrib4f(Attribute::color, 1, 1, 1, 1);

    Restrict(item.clip, stencil);
    constexpr GLenum modes[] = {GL_TRIANGLES, GL_LINES, GL_POINTS};
    // The last argument is an offset in bytes into the bound index buffer: a `first` of 6 gives
    // 24.
    glDrawElements(modes[static_cast<size_t>(topology)], static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   std::bit_cast<void*>(first * sizeof(uint32_t)));
    ++_drawCalls;
}

std::optional<Gpu::DrawRecord> Gpu::Record(const DrawItem& item, const Pass& pass) {
    const auto [first, count, topology] = item.range;
    if (!item.skin.empty() || count == 0 || size_t{first} + count > item.mesh->indices.size()) return std::nullopt;
    const Material* material = item.material;
    // `Compile` rather than `Bind`, so that recording leaves the program that draws as it was.
    const Program* program = material ? Compile(*material, false) : nullptr;
    if (!program) program = Compile(*(material = _magenta.Get()), false);
    if (!program || !IsPlacedOnlyOnTarget(*material->GetShader())) return std::nullopt;

    DrawRecord record;
    const bool mirrored = (determinant(glm::mat3(item.matrix)) < 0) != pass.invertCulling;
    // Numbers that must match exactly. The mesh's version stands for its contents, so an edited
    // mesh differs although its address is the same.
    record.identities = {std::bit_cast<uintptr_t>(item.mesh), item.mesh->GetVersion(),           first,   count,
                         static_cast<uintptr_t>(topology),    std::bit_cast<uintptr_t>(program), mirrored};
    for (const std::string_view setting : {"_SrcBlend", "_DstBlend", "_ZTest", "_ZWrite", "_Cull"}) {
        // -1 keeps a property that is not set apart from one set to 0. One set to its usual value
        // also counts as different, which is merely cautious.
        record.identities.push_back(static_cast<uintptr_t>(Setting(*material, setting, -1, 99)));
    }
    for (const auto& [name, location, type] : program->uniforms) {
        if (type == GL_SAMPLER_2D) {
            Texture& texture = ChooseTexture(name, *material, item);
            // What is drawn into one changes with no version to tell.
            if (dynamic_cast<RenderTexture*>(&texture)) return std::nullopt;
            record.identities.insert(
                record.identities.end(),
                {std::bit_cast<uintptr_t>(&texture), texture.GetVersion(), static_cast<uintptr_t>(texture.filterMode),
                 static_cast<uintptr_t>(texture.wrapModeU), static_cast<uintptr_t>(texture.wrapModeV)});
        } else if (type != GL_FLOAT_MAT4) {
            // Matrices are left out on purpose, since the corners below stand for the place.
            const Vector4 value =
                name == "_VertexTint" ? item.tint.ToVector() : ChooseVector(name, *material, pass.uniforms);
            record.values.insert(record.values.end(), &value.x, &value.x + 4);
        }
    }
    // Stands for no clip, so that records with and without one have values of the same length.
    const Rect clip = item.clip.value_or(Rect{-1, -1, -1, -1});
    record.values.insert(record.values.end(), {clip.x, clip.y, clip.width, clip.height});

    const Bounds& box = item.mesh->GetBounds();
    const Matrix4 toClip = pass.worldToClip * item.matrix;
    for (int i = 0; i < 8; ++i) {
        record.corners[i] = toClip * Vector4(box.Corner(i), 1);
        // Near the eye a tiny move goes a long way on the target.
        if (!(record.corners[i].w > 1e-6f)) return std::nullopt;
    }
    return record;
}

bool Gpu::DrawRecord::IsAlike(const DrawRecord& other, Vector2 size) const {
    // Comparing bits makes a NaN equal to itself, and keeps 0 and -0 apart.
    const auto same = [](float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); };
    if (identities != other.identities || !std::ranges::equal(values, other.values, same)) return false;
    return std::ranges::all_of(std::views::iota(0, 8), [&](int i) {
        const Vector2 a = Vector2(corners[i]) / corners[i].w, b = Vector2(other.corners[i]) / other.corners[i].w;
        // Clip space is 2 wide, hence the half. On a width of 800, a move of 0.000002 is 0.0008
        // pixels and passes; one of 0.00001 is 0.004 and fails.
        return glm::all(glm::lessThanEqual(glm::abs(a - b) * size / 2.f, Vector2(1e-3f)));
    });
}

void Gpu::Lay(RenderTexture& picture, float depth, const std::optional<Rect>& clip) {
    const Program* program = Bind(*_backdrop, false);
    if (!program) return;
    RequireDepth();
    FlushClears();
    // Every switch goes through the cache, so that the next draw knows what it has to change back.
    Switch(blend, false);
    Switch(depthTest, true);
    // The picture is tested against the target's depth but leaves that depth as it was.
    SetDepthWrite(false);
    Switch(cullFace, false);
    Restrict(clip, Stencil::Ignore);
    glActiveTexture(GL_TEXTURE0);
    Bind(picture);
    for (const auto& [name, location, type] : program->uniforms) {
        if (name == "_MainTex") glUniform1i(location, 0);
        if (name == "_Depth") glUniform1f(location, depth);
    }
    // The three vertices take nothing from a mesh's vertex array, so none is bound.
    glBindVertexArray(0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_drawCalls;
}

// A null material draws magenta, which replaces what was there. The limit of 99 need not match the
// table of factors, because only 1 and 0 matter here.
bool Gpu::DrawsOver(const Material* material) {
    return !material || (Setting(*material, "_SrcBlend", 1, 99) == 1 && Setting(*material, "_DstBlend", 0, 99) == 0);
}

bool Gpu::WritesDepth(const Material* material) {
    return !material || Setting(*material, "_ZWrite", 1, 1);
}

void Gpu::Resolve(RenderTexture& texture) {
    // Must come while the target is still set and bound, or its clears would pass to the next one.
    FlushClears();
    Unrestrict();
    // Making the texture drawable and blitting can bind other framebuffers, so the old target no
    // longer holds.
    _target = nullptr;
    TextureCopy& copy = MakeDrawable(texture);
    // Taking the flag down as it is read means that samples are blended once, until `SetTarget`
    // announces new ones.
    if (std::exchange(copy.hasNewSamples, false)) Blit(*copy.sampleFramebuffer, texture, *copy.framebuffer, texture);
}

void Gpu::Copy(RenderTexture& from, RenderTexture* to) {
    Resolve(from);
    const GLuint source = *MakeDrawable(from).framebuffer;
    // `Resolve` has turned the scissor off, as `Blit` demands. For the window the destination
    // takes the size of `from`, so nothing is stretched.
    Blit(source, from, to ? GLuint{*MakeDrawable(*to).framebuffer} : 0, to ? *to : from);
}

void Gpu::Present(RenderTexture& frame) {
    Resolve(frame);
    const Program* program = Bind(*_present, false);
    if (!program) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, frame.GetWidth(), frame.GetHeight());
    // The frame must land whole and unblended, whatever the last draw left on.
    for (int capability = 0; capability < capabilityCount; ++capability) Switch(Capability(capability), false);
    // No sampler is set here: GLSL starts uniforms at 0, which is this unit.
    glActiveTexture(GL_TEXTURE0);
    Bind(frame);
    glBindVertexArray(0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

bool Gpu::IsSoftware() const {
    const std::string_view renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // These are Mesa's software rasterizers; another driver that uses the processor is not
    // recognised.
    return renderer.starts_with("llvmpipe") || renderer.starts_with("softpipe");
}

Image Gpu::Read(RenderTexture& texture) {
    Image image(texture.GetWidth(), texture.GetHeight());
    // Pixels cannot be read straight from a framebuffer with several samples, so they are blended
    // first.
    Resolve(texture);
    // Bound again because `Resolve` may leave another framebuffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, *MakeDrawable(texture).framebuffer);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.bytes.data());
    return image;
}

void Gpu::SetUniforms(const Program& program, const Material& material, const DrawItem& item, const Pass& pass) {
    GLint unit = 0;
    for (const auto& [name, location, type] : program.uniforms) {
        if (type == GL_SAMPLER_2D) {
            // Binding a texture acts on the active unit, so the unit is chosen first. Each sampler
            // takes the next one, from 0 up.
            glActiveTexture(GL_TEXTURE0 + unit);
            Bind(ChooseTexture(name, material, item));
            glUniform1i(location, unit++);
        } else if (type == GL_FLOAT_MAT4) {
            // A matrix under any name but `_WorldToClip` gets the item's own.
            glUniformMatrix4fv(location, 1, GL_FALSE,
                               value_ptr(name == "_WorldToClip" ? pass.worldToClip : item.matrix));
        } else {
            const Vector4 value =
                name == "_VertexTint" ? item.tint.ToVector() : ChooseVector(name, material, pass.uniforms);
            // The four components lie side by side, so each size reads as many as it needs from x
            // on: a vec2 takes x and y.
            if (type == GL_FLOAT) glUniform1fv(location, 1, &value.x);
            if (type == GL_FLOAT_VEC2) glUniform2fv(location, 1, &value.x);
            if (type == GL_FLOAT_VEC3) glUniform3fv(location, 1, &value.x);
            if (type == GL_FLOAT_VEC4) glUniform4fv(location, 1, &value.x);
        }
    }
}

// The item's texture wins for `_MainTex`, then the material's, then the global one. A slot that
// the material has but leaves empty reads white; a name found nowhere reads `_clear`.
Texture& Gpu::ChooseTexture(std::string_view name, const Material& material, const DrawItem& item) const {
    Texture* chosen = _clear.Get();
    if (item.texture && name == "_MainTex") {
        chosen = item.texture;
    } else if (const Ref<Texture>* own = material.FindTexture(name)) {
        chosen = *own ? own->Get() : _white.Get();
    } else if (const Ref<Texture>* global = Shader::Globals().FindTexture(name); global && *global) {
        chosen = global->Get();
    }
    // Nothing can be read while it is being written.
    return chosen == _target.Get() ? *_clear : *chosen;
}

void Gpu::SendSkin(std::span<const Matrix4> skin) {
    if (!_skinBuffer) _skinBuffer = std::make_shared<Name>(glGenBuffers, glDeleteBuffers);
    // The buffer always has room for the most bones, however few the mesh has, since a uniform
    // block needs a buffer that covers all of it. `skin` must not hold more than that.
    _skinRows.resize(SkinnedMeshRenderer::maxGpuBones);
    // Keeps the upper three rows of each bone's matrix as columns of four. The last row of an
    // affine matrix is always 0, 0, 0, 1, so 48 bytes do instead of 64.
    std::ranges::transform(skin, _skinRows.begin(), [](const Matrix4& bone) { return glm::mat3x4(transpose(bone)); });
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, *_skinBuffer);
    // Giving the buffer new storage spares the driver from waiting for earlier draws that still
    // read the old bones.
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(std::span(_skinRows).size_bytes()), _skinRows.data(),
                 GL_STREAM_DRAW);
}

}  // namespace ringside
