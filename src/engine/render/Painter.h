#pragma once

#include "engine/render/Gpu.h"
#include "engine/render/Graphics.h"

namespace ringside {

/// Turns what a camera sees into draw calls, in the right order.
class Painter {
public:
    Painter();

    void PaintCamera(Camera& camera, RenderTexture& target, const RenderOptions& options);
    /// The canvases that no camera draws.
    void PaintOverlays(RenderTexture& target);
    /// Fills `to` through a material whose "_MainTex" is `from`.
    void PaintFullScreen(RenderTexture& from, RenderTexture& to, const Material& material);

    /// The upright box of target pixels that the renderers whose shaders read the global texture `name` may cover as
    /// `camera` draws them into a target of `targetSize`, as the world now stands. None when there are none, or when
    /// one of them cannot be bounded.
    std::optional<Rect> FindCover(const Camera& camera, Vector2 targetSize, std::string_view name);

    /// Lets go of the backdrops of cameras that did not draw with theirs in the frame that ends.
    void EndFrame();

private:
    /// One of `_items`, or a whole canvas, with its place in the order.
    struct Entry {
        bool isBlended;
        int sortingOrder;
        int queue;
        float distance;
        size_t index;
        const UiDrawing* canvas;

        auto Key() const { return std::tie(isBlended, sortingOrder, queue, distance, index); }
    };

    /// A picture, over a camera's clear colour, of its first blended draws. Where those lie behind everything that
    /// the camera draws opaque, the picture can stand in for them, laid where the depth shows that nothing opaque
    /// was drawn: a sky of many layers that stays with the camera then costs one. It is made once they have come out
    /// alike in two frames running and add up to more than two layers, and is kept while they stay alike.
    struct Backdrop {
        std::vector<Gpu::DrawRecord> records;
        Color background;
        std::optional<Rect> clip;
        Vector2 size;
        Ref<RenderTexture> picture;
        bool isUsed = false;
        /// The draws that the records stand for would cost less than their picture.
        bool isTooThin = false;
    };
    /// The entries from `first` to before `last` are drawn as `picture`, laid at `depth`.
    struct BackdropUse {
        size_t first, last;
        float depth;
        RenderTexture* picture;
    };

    void Begin(RenderTexture& target);
    void SetViewUniforms(const View& view, const RenderOptions& options);
    void CollectItems(const Camera& camera, const View& view);
    /// Those of `camera`; for null, those without an enabled one.
    void CollectCanvases(const Camera* camera);
    void SortEntries();
    /// `cutsOffBehind`: whether the camera's projection leaves out what lies behind the eye before its near plane.
    std::optional<BackdropUse> PrepareBackdrop(const Camera& camera, RenderTexture& target, const Color& background,
                                               const Gpu::Pass& pass, bool cutsOffBehind);
    /// With the clip of the camera being painted.
    DrawItem ItemOf(const Entry& entry) const;
    void PaintEntries(const Gpu::Pass& pass, const std::optional<BackdropUse>& backdrop = std::nullopt);
    void PaintItem(const DrawItem& item, const Gpu::Pass& pass);
    void PaintCanvas(const UiDrawing& canvas);

    Gpu& _gpu = Service<Gpu>();
    Graphics& _graphics = Service<Graphics>();
    Ref<Mesh> _fullScreen = New<Mesh>();
    Ref<Material> _maskMaterial = _graphics.GetUnlitMaterial().Clone();
    ShaderProperties _uniforms;
    Vector2 _targetSize;
    /// That of the camera being painted.
    std::optional<Rect> _clip;
    std::vector<DrawItem> _items;
    std::vector<Entry> _entries;
    /// By the instance id of their camera.
    std::map<int, Backdrop> _backdrops;
};

}  // namespace ringside
