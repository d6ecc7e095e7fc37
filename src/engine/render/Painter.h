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

    void Begin(RenderTexture& target);
    void SetViewUniforms(const View& view, const RenderOptions& options);
    void CollectItems(const Camera& camera, const View& view);
    /// Those of `camera`; for null, those without an enabled one.
    void CollectCanvases(const Camera* camera);
    void PaintEntries(const Gpu::Pass& pass);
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
};

}  // namespace ringside
