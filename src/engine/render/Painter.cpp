#include "engine/render/Painter.h"

#include "engine/scene/SceneObject.h"

namespace ringside {
namespace {

Rect Overlap(const Rect& a, const Rect& b) {
    const Vector2 low = glm::max(a.Min(), b.Min()), high = glm::max(low, glm::min(a.Max(), b.Max()));
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace

Painter::Painter() {
    _fullScreen->positions = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    _fullScreen->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    _fullScreen->AddQuadIndices();
    _maskMaterial->SetKeyword("_ALPHATEST_ON", true);
}

void Painter::PaintCamera(Camera& camera, RenderTexture& target, const RenderOptions& options) {
    Begin(target);
    _clip = options.clip;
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

std::optional<Rect> Painter::FindCover(const Camera& camera, Vector2 targetSize, std::string_view name) {
    const View view = camera.GetView();
    const Matrix4 worldToClip = view.projection * view.worldToCamera;
    std::vector<DrawItem> items;
    _graphics.renderers.ForEach([&](const Ref<Renderer>& renderer) {
        const auto reads = [&](const Ref<Material>& material) {
            return material && material->GetShader() &&
                   material->GetShader()->GetSource().find(name) != std::string::npos;
        };
        if (camera.Sees(renderer->GetSceneObject().GetLayer()) &&
            std::ranges::any_of(renderer->GetSharedMaterials(), reads)) {
            Guarded([&] { renderer->Submit(view, items); });
        }
    });
    if (items.empty()) return std::nullopt;

    Vector2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const DrawItem& item : items) {
        // A skin moves the vertices away from the mesh's own bounds.
        if (!item.skin.empty()) return std::nullopt;
        const Bounds& box = item.mesh->GetBounds();
        for (int i = 0; i < 8; ++i) {
            const Vector4 corner =
                worldToClip * item.matrix * Vector4(glm::mix(box.Min(), box.Max(), glm::bvec3(i & 1, i & 2, i & 4)), 1);
            // Behind the eye a corner has no place on the screen.
            if (!(corner.w > 1e-6f)) return std::nullopt;
            const Vector2 pixel = (Vector2(corner) / corner.w + 1.f) / 2.f * targetSize;
            low = glm::min(low, pixel);
            high = glm::max(high, pixel);
        }
    }
    low = glm::clamp(low, Vector2(0), targetSize);
    high = glm::clamp(high, low, targetSize);
    return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

void Painter::Begin(RenderTexture& target) {
    _items.clear();
    _entries.clear();
    _clip.reset();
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
        } else if (_clip) {
            DrawItem item = _items[entry.index];
            item.clip = Overlap(item.clip.value_or(*_clip), *_clip);
            PaintItem(item, pass);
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
                   .clip = _clip ? Overlap(batch.clip.value_or(*_clip), *_clip) : batch.clip},
                  pass);
    }
}

}  // namespace ringside
