#pragma once

#include "engine/render/DrawItem.h"

namespace ringside {

/// The one place that speaks to OpenGL ES. Making it opens the window.
class Gpu {
public:
    /// What a draw does with the stencil, which holds the sprite masks.
    enum class Stencil { Ignore, Write, KeepInside, KeepOutside };

    /// What the draws of one pass have in common.
    struct Pass {
        Matrix4 worldToClip;
        /// The camera and the light; see shaders/Prelude.glsl.
        const ShaderProperties* uniforms = nullptr;
        bool invertCulling = false;
        /// Neither tests nor writes depth, and makes the target no depth buffer.
        bool withoutDepth = false;
    };

    /// All that the picture of a draw follows from, for telling whether it would come out as it did. Where the draw
    /// lands stands as the corners of its mesh's bounds in clip space.
    struct DrawRecord {
        std::vector<uintptr_t> identities;
        std::vector<float> values;
        std::array<Vector4, 8> corners;

        /// Alike in all but place, and no corner moved on a target of `size` by as much as a thousandth of a pixel:
        /// too little for rounding to tell apart.
        bool IsAlike(const DrawRecord& other, Vector2 size) const;
    };

    /// The size and format of a texture's storage in the driver.
    struct TextureShape {
        int width = 0, height = 0;
        bool isAlpha = false;
        bool operator==(const TextureShape&) const = default;
    };

    /// Throws a `DisplayError`.
    Gpu();

    /// Where the calls below draw.
    void SetTarget(RenderTexture& target);
    void ClearColor(const Color& color);
    /// The depth and the stencil, once a draw has used them.
    void ClearDepth();
    void ClearStencil();
    void Draw(const DrawItem& item, const Pass& pass, Stencil stencil = Stencil::Ignore);
    /// None for a draw whose picture can change while nothing here does (one that samples a render texture, or whose
    /// bones move), or whose shader reads its place in the world other than through where it lands on the target.
    std::optional<DrawRecord> Record(const DrawItem& item, const Pass& pass);
    /// Lays `picture`, of the target's size, over the target wherever its depth lies beyond `depth`, which is in clip
    /// space: each pixel takes its own texel as it is.
    void Lay(RenderTexture& picture, float depth, const std::optional<Rect>& clip);
    /// Whether what the material draws takes the place of what was there, and writes its depth.
    static bool DrawsOver(const Material* material);
    static bool WritesDepth(const Material* material);
    /// Once a frame is drawn, with the screen as the target: what is left to clear is cleared, but for the screen's
    /// depth and stencil, which nobody reads and every frame clears before it draws.
    void EndFrame();

    // The target is unset after each of these.
    /// Blends the samples of a texture that has several a pixel. Shaders see what was drawn only after this.
    void Resolve(RenderTexture& texture);
    /// Stretches `from` over `to`, which has one sample a pixel; over the window when that is null.
    void Copy(RenderTexture& from, RenderTexture* to);
    /// Copies a frame of the window's size over the window. One textured triangle does that: a blit costs several times
    /// as much on a software driver.
    void Present(RenderTexture& frame);
    Image Read(RenderTexture& texture);

    /// Whether the driver draws with the processor.
    bool IsSoftware() const;
    /// Since the engine started.
    int GetDrawCallCount() const { return _drawCalls; }

private:
    struct Name;
    struct TextureCopy;
    struct MeshCopy;
    struct Program;
    struct ShaderCopy;

    template <class T>
    static T& CopyOf(GpuAsset& asset) {
        if (!asset._copy) asset._copy = std::make_shared<T>();
        return *static_cast<T*>(asset._copy.get());
    }

    // GpuResources.cpp: each of these brings the driver's copy up to date and binds it.
    static TextureCopy& Bind(Texture& texture);
    TextureCopy& MakeDrawable(RenderTexture& texture);
    /// To the bound framebuffer, with the texture's count of samples.
    static void AttachBuffer(std::optional<Name>& buffer, const RenderTexture& texture, uint32_t format,
                             uint32_t attachment);
    /// The target's depth and stencil buffer, made at the first draw that tests or writes depth or uses the stencil.
    /// Until then no draw has touched it, so it starts as a clear leaves it; a screen of UI alone never needs one.
    void RequireDepth();
    bool HasDepthBuffer() const;
    /// False for a mesh that cannot be drawn.
    static bool Bind(Mesh& mesh);
    /// Null when it does not compile.
    static const Program* Bind(const Material& material, bool skinned);
    /// The same, without making it the program that draws.
    static const Program* Compile(const Material& material, bool skinned);

    /// The switches that draws change.
    enum Capability { blend, depthTest, cullFace, scissorTest, stencilTest, capabilityCount };
    /// What was last sent to the driver of what draws change, so that each is sent only when it changes. All of it is
    /// unknown to a new engine, since the context outlives engines.
    struct Sent {
        std::optional<bool> switches[capabilityCount];
        std::optional<std::array<uint32_t, 2>> blendFactors;
        std::optional<bool> depthWrite;
        std::optional<std::array<uint32_t, 2>> culling;
        std::optional<std::array<int, 4>> scissor;
        std::optional<std::array<uint32_t, 2>> stencil;
    };
    void Switch(Capability capability, bool on);
    void SetDepthWrite(bool on);
    void SetRenderState(const Material& material, bool mirrored);
    /// A clip rectangle and a use of the stencil for the next draw.
    void Restrict(const std::optional<Rect>& clip, Stencil stencil);
    /// Neither, for what clears or copies the whole target.
    void Unrestrict();
    /// Clears wait for the next thing that needs the target, so that a clear that another overwrites, or that is left
    /// at the end of a frame where nothing reads it, costs nothing.
    void FlushClears();

    void SetUniforms(const Program& program, const Material& material, const DrawItem& item, const Pass& pass);
    Texture& ChooseTexture(std::string_view name, const Material& material, const DrawItem& item) const;
    void SendSkin(std::span<const Matrix4> skin);

    Ref<RenderTexture> _target;
    Ref<Texture2D> _white;
    Ref<Texture2D> _clear;
    Ref<Material> _magenta;
    Ref<Material> _present;
    Ref<Material> _backdrop;
    std::shared_ptr<Name> _skinBuffer;
    std::vector<glm::mat3x4> _skinRows;
    int _drawCalls = 0;
    Sent _sent;
    std::optional<Color> _pendingColor;
    bool _pendingDepth = false;
    bool _pendingStencil = false;
};

}  // namespace ringside
