#include "engine/render/Painter.h"

#include <glm/gtc/matrix_access.hpp>

#include "engine/scene/SceneObject.h"

namespace ringside {
namespace {

Rect Overlap(const Rect& a, const Rect& b) {
    const Vector2 low = glm::max(a.Min(), b.Min()), high = glm::max(low, glm::min(a.Max(), b.Max()));
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

/// Whether a depth in clip space grows with the distance from the eye and falls behind the near plane before the eye's
/// own, as through any perspective: then the farthest depth of what shows lies at a corner in front of the eye.
bool CutsOffBehindTheEye(const Matrix4& projection) {
    const Vector4 depth = glm::row(projection, 2), eye = glm::row(projection, 3);
    return depth.x == 0 && depth.y == 0 && depth.w < 0 && eye.x == 0 && eye.y == 0 && eye.z > 0 && eye.w == 0;
}

/// The greatest depth in clip space that the item may reach, and -1 where it cannot show; none where part of it lies
/// behind the eye and the projection may still show it.
std::optional<float> FarthestDepth(const DrawItem& item, const Matrix4& worldToClip, bool cutsOffBehind) {
    const Bounds& box = item.mesh->GetBounds();
    // A skinned vertex is a weighted mean of where its bones would each put it, so the boxes that the bones make of
    // the mesh's own hold it.
    const std::span<const Matrix4> places = item.skin.empty() ? std::span(&item.matrix, 1) : item.skin;
    float farthest = -1;
    for (const Matrix4& place : places) {
        const Matrix4 toClip = worldToClip * place;
        for (int i = 0; i < 8; ++i) {
            const Vector4 corner = toClip * Vector4(box.Corner(i), 1);
            if (corner.w > 1e-6f) {
                farthest = std::max(farthest, corner.z / corner.w);
            } else if (!cutsOffBehind) {
                return std::nullopt;
            }
        }
    }
    return farthest;
}

/// What a camera clears its target to. A window shows no alpha.
Color Background(const Camera& camera) {
    Color background = camera.backgroundColor;
    if (!camera.targetTexture) background.a = 1;
    return background;
}

/// About how many targets' worth of pixels an item draws: the areas of its triangles there, each made of its corners
/// pulled into the target. A corner behind the eye counts as the whole target.
float DrawnArea(const DrawItem& item, const Matrix4& worldToClip) {
    const auto [first, count, topology] = item.range;
    const std::vector<Vector3>& positions = item.mesh->positions;
    const std::vector<uint32_t>& indices = item.mesh->indices;
    if (topology != MeshTopology::Triangles || size_t{first} + count > indices.size()) return 0;
    const Matrix4 toClip = worldToClip * item.matrix;
    float area = 0;
    for (size_t i = first; i + 3 <= size_t{first} + count; i += 3) {
        Vector2 corners[3];
        for (size_t k = 0; k < 3; ++k) {
            const uint32_t index = indices[i + k];
            const Vector4 corner = index < positions.size() ? toClip * Vector4(positions[index], 1) : Vector4();
            if (!(corner.w > 1e-6f)) return area + 1;
            corners[k] = glm::clamp((Vector2(corner) / corner.w + 1.f) / 2.f, Vector2(0), Vector2(1));
        }
        const Vector2 along = corners[1] - corners[0], across = corners[2] - corners[0];
        area += std::abs(along.x * across.y - along.y * across.x) / 2;
    }
    return area;
}

float NearestDepth(const Gpu::DrawRecord& record) {
    float nearest = 1;
    for (const Vector4& corner : record.corners) nearest = std::min(nearest, corner.z / corner.w);
    return nearest;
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
        _gpu.ClearColor(Background(camera));
    }

    const View view = camera.GetView();
    SetViewUniforms(view, options);
    CollectItems(camera, view);
    CollectCanvases(&camera);
    SortEntries();
    const Gpu::Pass pass{view.projection * view.worldToCamera, &_uniforms, options.invertCulling};
    PaintEntries(pass, PrepareBackdrop(camera, target, Background(camera), pass, CutsOffBehindTheEye(view.projection)));
}

void Painter::PaintOverlays(RenderTexture& target) {
    Begin(target);
    CollectCanvases(nullptr);
    SortEntries();
    PaintEntries({});
}

void Painter::EndFrame() {
    std::erase_if(_backdrops, [](const auto& pair) { return !pair.second.isUsed; });
    for (auto& [camera, backdrop] : _backdrops) backdrop.isUsed = false;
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
            const Vector4 corner = worldToClip * item.matrix * Vector4(box.Corner(i), 1);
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

void Painter::SortEntries() {
    std::ranges::sort(_entries, {}, &Entry::Key);
}

std::optional<Painter::BackdropUse> Painter::PrepareBackdrop(const Camera& camera, RenderTexture& target,
                                                             const Color& background, const Gpu::Pass& pass,
                                                             bool cutsOffBehind) {
    Backdrop& backdrop = _backdrops[camera.GetInstanceId()];
    const auto forget = [&] {
        backdrop = {.isUsed = true};
        return std::nullopt;
    };
    // Where nothing opaque is drawn, the target must hold the clear colour alone, as the picture does.
    if (camera.clearMode != ClearMode::SolidColor || target.GetSamples() != 1 || !target.HasDepth()) return forget();

    const auto firstBlended = std::ranges::find_if(_entries, &Entry::isBlended);
    float opaqueFarthest = -1;
    for (auto entry = _entries.begin(); entry != firstBlended; ++entry) {
        const DrawItem& item = _items[entry->index];
        const std::optional<float> farthest = FarthestDepth(item, pass.worldToClip, cutsOffBehind);
        if (!farthest || !Gpu::DrawsOver(item.material) || !Gpu::WritesDepth(item.material)) return forget();
        opaqueFarthest = std::max(opaqueFarthest, *farthest);
    }

    std::vector<Gpu::DrawRecord> records;
    for (auto entry = firstBlended; entry != _entries.end() && !entry->canvas; ++entry) {
        const DrawItem item = ItemOf(*entry);
        if (item.maskInteraction != SpriteMaskInteraction::None || Gpu::WritesDepth(item.material)) break;
        std::optional<Gpu::DrawRecord> record = _gpu.Record(item, pass);
        // Behind everything opaque by a margin that the depth buffer's steps cannot close.
        if (!record || NearestDepth(*record) <= opaqueFarthest + 1e-4f) break;
        records.push_back(std::move(*record));
    }
    if (records.empty()) return forget();

    // Those that come out as they did: a camera that moves leaves a sky that goes with it alike, but not what is
    // further on in the world.
    size_t alike = 0;
    if (background == backdrop.background && _clip == backdrop.clip && _targetSize == backdrop.size) {
        const size_t most = std::min(records.size(), backdrop.records.size());
        while (alike < most && records[alike].IsAlike(backdrop.records[alike], _targetSize)) ++alike;
    }
    if (alike == 0 || ((backdrop.picture || backdrop.isTooThin) && alike < backdrop.records.size())) {
        // Drawn as they are until some come out alike again.
        backdrop = {std::move(records), background, _clip, _targetSize, nullptr, true};
        return std::nullopt;
    }
    backdrop.isUsed = true;
    if (backdrop.isTooThin) return std::nullopt;
    const size_t count = backdrop.picture ? backdrop.records.size() : alike;
    float nearest = 1;
    for (size_t i = 0; i < count; ++i) nearest = std::min(nearest, NearestDepth(records[i]));
    if (!backdrop.picture) {
        records.resize(alike);
        backdrop.records = std::move(records);
        // Laying the picture costs about a target's worth of pixels, so fewer layers are drawn more cheaply as they
        // are, for as long as they stay alike.
        float layers = 0;
        for (size_t i = 0; i < alike; ++i) layers += DrawnArea(ItemOf(firstBlended[i]), pass.worldToClip);
        if ((backdrop.isTooThin = layers < 2)) return std::nullopt;
        backdrop.picture = New<RenderTexture>(target.GetWidth(), target.GetHeight());
        _gpu.SetTarget(*backdrop.picture);
        _gpu.ClearColor(background);
        Gpu::Pass flat = pass;
        flat.withoutDepth = true;
        for (auto entry = firstBlended; entry != firstBlended + alike; ++entry) _gpu.Draw(ItemOf(*entry), flat);
        _gpu.SetTarget(target);
    }
    const auto first = static_cast<size_t>(firstBlended - _entries.begin());
    return BackdropUse{first, first + backdrop.records.size(), (opaqueFarthest + nearest) / 2, backdrop.picture.Get()};
}

DrawItem Painter::ItemOf(const Entry& entry) const {
    DrawItem item = _items[entry.index];
    if (_clip) item.clip = Overlap(item.clip.value_or(*_clip), *_clip);
    return item;
}

void Painter::PaintEntries(const Gpu::Pass& pass, const std::optional<BackdropUse>& backdrop) {
    for (size_t i = 0; i < _entries.size(); ++i) {
        if (backdrop && i == backdrop->first) {
            _gpu.Lay(*backdrop->picture, backdrop->depth, _clip);
            i = backdrop->last - 1;
        } else if (_entries[i].canvas) {
            PaintCanvas(*_entries[i].canvas);
        } else {
            PaintItem(ItemOf(_entries[i]), pass);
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
