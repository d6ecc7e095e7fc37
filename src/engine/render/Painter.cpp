#include "engine/render/Painter.h"

#include "engine/scene/SceneObject.h"

namespace ringside {

Painter::Painter() {
    _fullScreen->positions = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    _fullScreen->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    _fullScreen->AddQuadIndices();
    _maskMaterial->SetKeyword("_ALPHATEST_ON", true);
}

void Painter::PaintCamera(Camera& camera, RenderTexture& target, const RenderOptions& options) {
    Begin(target);
    if (camera.clearMode != ClearMode::Nothing) _gpu.ClearDepth();
    if (camera.clearMode == ClearMode::SolidColor) {
        Color background = camera.backgroundColor;
        if (!camera.targetTexture) background.a = 1;
        _gpu.ClearColor(background);
    }

    const View view = camera.GetView();
    SetViewUniforms(view, options);
    CollectItems(camera, view);
    CollectCanvases(&camera);
    PaintEntries({view.projection * view.worldToCamera, &_uniforms, options.invertCulling});
}

void Painter::PaintOverlays(RenderTexture& target) {
    Begin(target);
    CollectCanvases(nullptr);
    PaintEntries({});
}

void Painter::PaintFullScreen(RenderTexture& from, RenderTexture& to, const Material& material) {
    _gpu.Resolve(from);
    Begin(to);
    _gpu.Draw({.mesh = _fullScreen.Get(), .range = _fullScreen->GetSubmesh(0), .material = &material, .texture = &from},
              {.uniforms = &_uniforms});
}

void Painter::Begin(RenderTexture& target) {
    _items.clear();
    _entries.clear();
    _gpu.SetTarget(target);
    _targetSize = target.GetSize();
    _uniforms.SetVector("_TargetSize", {_targetSize, 0, 0});
    _uniforms.SetFloat("_Time", Clock::Time());
}

void Painter::SetViewUniforms(const View& view, const RenderOptions& options) {
    Ref<Light> light;
    _graphics.lights.ForEach([&](const Ref<Light>& enabled) { light = enabled; });
    _uniforms.SetVector("_LightDirection", {light ? -light->GetTransform().GetForward() : Vector3(0, 1, 0), 0});
    _uniforms.SetVector("_LightColor", light ? light->color.ToVector() * light->intensity : Vector4());
    _uniforms.SetColor("_AmbientColor", light ? light->ambient : Color::White());
    _uniforms.SetFloat("_PixelLights", light && options.pixelLights ? 1 : 0);
    _uniforms.SetVector("_CameraPosition", inverse(view.worldToCamera)[3]);
}

void Painter::CollectItems(const Camera& camera, const View& view) {
    _graphics.renderers.ForEach([&](const Ref<Renderer>& renderer) {
        if (camera.Sees(renderer->GetSceneObject().GetLayer())) Guarded([&] { renderer->Submit(view, _items); });
    });
    for (const auto& [mesh, matrix, material, layer] : _graphics.looseMeshes) {
        if (!mesh || !material || !camera.Sees(layer)) continue;
        for (size_t i = 0; i < mesh->GetSubmeshCount(); ++i) {
            _items.push_back({mesh.Get(), mesh->GetSubmesh(i), material.Get(), matrix});
        }
    }

    for (size_t i = 0; i < _items.size(); ++i) {
        const DrawItem& item = _items[i];
        const int queue = item.material ? item.material->GetRenderQueue() : RenderQueue::geometry;
        const bool isBlended = queue > RenderQueue::lastOpaque;
        const float depth = (view.worldToCamera * item.matrix[3]).z;
        const float distance = std::isnan(depth) ? 0 : isBlended ? -depth : depth;
        _entries.push_back({isBlended, isBlended ? item.sortingOrder : 0, queue, distance, i, nullptr});
    }
}

void Painter::CollectCanvases(const Camera* camera) {
    for (const Ref<UiDrawing>& canvas : _graphics.uiDrawings) {
        const bool hasCamera = canvas->camera && canvas->camera->IsActiveAndEnabled();
        if ((hasCamera ? canvas->camera.Get() : nullptr) != camera) continue;
        _entries.push_back(
            {true, canvas->sortingOrder, std::numeric_limits<int>::max(), 0, _entries.size(), canvas.Get()});
    }
}

void Painter::PaintEntries(const Gpu::Pass& pass) {
    std::ranges::sort(_entries, {}, &Entry::Key);
    for (const Entry& entry : _entries) {
        if (entry.canvas) {
            PaintCanvas(*entry.canvas);
        } else {
            PaintItem(_items[entry.index], pass);
        }
    }
}

void Painter::PaintItem(const DrawItem& item, const Gpu::Pass& pass) {
    if (item.maskInteraction == SpriteMaskInteraction::None) return _gpu.Draw(item, pass);

    _gpu.ClearStencil();
    _graphics.masks.ForEach([&](const Ref<SpriteMask>& mask) {
        std::optional<DrawItem> shape = mask->Affects(item.sortingOrder) ? mask->GetShape() : std::nullopt;
        if (!shape) return;
        shape->material = _maskMaterial.Get();
        _gpu.Draw(*shape, pass, Gpu::Stencil::Write);
    });
    const bool inside = item.maskInteraction == SpriteMaskInteraction::VisibleInsideMask;
    _gpu.Draw(item, pass, inside ? Gpu::Stencil::KeepInside : Gpu::Stencil::KeepOutside);
}

void Painter::PaintCanvas(const UiDrawing& canvas) {
    // On the near plane, so that it also covers the world with a material that tests depth.
    const Gpu::Pass pass{ComposeMatrix({-1, -1, -1}, {}, {2.f / _targetSize, 0}), &_uniforms};
    for (const UiBatch& batch : canvas.batches) {
        _gpu.Draw({.mesh = canvas.mesh.Get(),
                   .range = batch.range,
                   .material = batch.material ? batch.material.Get() : &_graphics.GetUiMaterial(),
                   .matrix = canvas.toScreen,
                   .texture = batch.texture ? batch.texture.Get() : nullptr,
                   .clip = batch.clip},
                  pass);
    }
}

}  // namespace ringside
