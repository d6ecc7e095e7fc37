/*
 * Renders the scene mirrored at a horizontal plane into a texture and publishes it to the shaders
 * as "_ReflectionTex". `Init` starts `SetUp`, which makes the camera if needed, waits for the old
 * texture to go and then creates the new one. From then on a hook that runs before drawing calls
 * `PostRender` with the main camera. Without a target texture on the reflection camera,
 * `PostRender` does nothing, which is how `Clear` stops it.
 */
#include "effects/screen/Mirror.h"

#include "engine/device/Screen.h"
#include "engine/render/Painter.h"
#include "engine/scene/Scene.h"

namespace ringside {
namespace {

/// A name that no layer has stands for the last one.
unsigned LayerBit(const std::string& name) {
    return 1u << (static_cast<unsigned>(Camera::NameToLayer(name)) % SceneObject::layerCount);
}

}  // namespace

void Mirror::Describe(Class<Mirror>& c) {
    c.Base<Component>()
        .Field("m_DisablePixelLights", &Mirror::m_DisablePixelLights)
        .Field("_clipPlaneOffset", &Mirror::_clipPlaneOffset)
        .Holds(&Mirror::_reflectionTexture, &Mirror::_reflectionCamera);
}

Ref<Mirror> Mirror::Instance() {
    Ref<Mirror> found;
    Service<Scene>().ForEachRoot([&](SceneObject& root) {
        // Looks through active roots and keeps the first mirror found; without one, the lines
        // below create a holder that outlives scene changes.
        if (!found && root.IsActiveSelf()) found = root.GetComponentInChildren<Mirror>();
    });
    if (found) return found;

    const Ref<SceneObject> holder = SceneObject::Create("MirrorReflectionManager");
    holder->KeepAcrossScenes();
    return holder->AddComponent<Mirror>();
}

void Mirror::Init(const Config& config) {
    if (config.Quality == MirrorReflectionQuality::off) return Clear();
    _reflectLayers = static_cast<int>(LayerBit("Reflection") | LayerBit("Player"));
    // Returns before the texture exists, since `SetUp` waits for the end of the frame.
    SetUp(config);
}

void Mirror::Clear() {
    Release();
}

void Mirror::PostRender(Camera& curCam) {
    Camera* const reflector = _reflectionCamera.Get();
    if (!_reflectionCamera || !reflector->targetTexture) return;

    reflector->clearMode = curCam.clearMode;
    reflector->backgroundColor = curCam.backgroundColor;
    reflector->farClipPlane = curCam.farClipPlane;
    reflector->nearClipPlane = curCam.nearClipPlane;
    reflector->orthographic = curCam.orthographic;
    reflector->fieldOfView = curCam.fieldOfView;
    reflector->orthographicSize = curCam.orthographicSize;

    const float height = _planeHeight + _clipPlaneOffset;
    // Maps y to 2 * height - y: with the plane at 1, a point at 3 lands at -1. It stands to the
    // right of the view matrix, so the world is mirrored before the camera sees it.
    const Matrix4 reflection = ComposeMatrix({0, 2 * height, 0}, {}, {1, -1, 1});
    reflector->customView = {curCam.GetWorldToCameraMatrix() * reflection, curCam.GetProjectionMatrix()};

    Transform& pose = reflector->GetTransform();
    const Vector3 eye = curCam.GetTransform().GetPosition();
    const Vector3 turn = curCam.GetTransform().GetEulerAngles();
    pose.SetPosition(eye);
    pose.SetEulerAngles({0, turn.y, turn.z});
    reflector->cullingMask = _reflectLayers;
    // Replaces the colour and mode copied above, so that places where nothing is reflected stay
    // clear instead of showing the main camera's background.
    reflector->backgroundColor = Color::Clear();
    reflector->clearMode = ClearMode::SolidColor;
    // Mirroring reverses the winding of the triangles, so culling has to be inverted, or the back
    // faces would be drawn in place of the front ones.
    Graphics::Render(*reflector, {.invertCulling = true,
                                  .pixelLights = !m_DisablePixelLights,
                                  .clip = FindSeenPart(curCam, reflector->targetTexture->GetSize())});
    pose.SetPosition(eye);
    Shader::Globals().SetTexture("_ReflectionTex", _reflectionTexture);
}

std::optional<Rect> Mirror::FindSeenPart(const Camera& curCam, Vector2 size) {
    // A floor shows the reflection at its own place on the screen, which the texture spans whatever their sizes.
    const Vector2 screen = curCam.targetTexture ? curCam.targetTexture->GetSize() : Screen::Size();
    const std::optional<Rect> floors = Service<Painter>().FindCover(curCam, screen, "_ReflectionTex");
    if (!floors) return std::nullopt;
    // From screen to texture pixels: with a texture 1024 wide on a screen of 2048, a floor from
    // 300 to 501 covers 150 to 250.5, which becomes 148 to 253.
    const Vector2 scale = size / screen;
    // Filtering reaches a texel beyond.
    const Vector2 low = glm::floor(floors->Min() * scale) - 2.f, high = glm::ceil(floors->Max() * scale) + 2.f;
    return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

void Mirror::OnEnable() {
    Init({});
    // Not in an update: the figures and the camera would move on afterwards, and the reflection lag a frame behind.
    _drawTicket = Service<Graphics>().beforeDrawing.Add([self = Ref(this)] {
        if (const Ref<Camera> main = Camera::Main()) self->PostRender(*main);
    });
}

void Mirror::OnDisable() {
    // Without this the hook would go on rendering the reflection while the component is disabled.
    Service<Graphics>().beforeDrawing.RemoveTicket(_drawTicket);
}

// Takes the config by value, because the caller's may be gone when the wait is over.
Task<> Mirror::SetUp(Config config) {
    if (!_reflectionCamera) CreateCamera();
    // Has to finish before `MakeTexture`: it destroys whatever texture is held at the end of the
    // frame, which would otherwise be the new one.
    co_await Release();
    _quality = config.Quality;
    _planeHeight = config.PlaneHeight;
    MakeTexture();
}

Task<> Mirror::Release() {
    // Detached first, so that `PostRender` draws nothing more into a texture about to be
    // destroyed.
    if (_reflectionCamera) _reflectionCamera->targetTexture = nullptr;
    // The floor still shows the old picture in this frame.
    co_await EndOfFrame();
    DestroyImmediate(std::exchange(_reflectionTexture, nullptr));
}

void Mirror::CreateCamera() {
    // A root of its own, at the origin: it is placed anew for every picture.
    const Ref<SceneObject> object = SceneObject::Create("MirrorReflectionCamera");
    object->Hide();
    _reflectionCamera = object->AddComponent<Camera>();
    // Disabled, so that it renders when `PostRender` asks for it and not on its own.
    _reflectionCamera->SetEnabled(false);
    _reflectionCamera->clearMode = ClearMode::SolidColor;
    _reflectionCamera->backgroundColor = Color::White();
}

void Mirror::OnDestroy() {
    DestroyImmediate(_reflectionTexture);
    // Nothing else would ever take the camera away.
    if (_reflectionCamera) Destroy(_reflectionCamera->GetSceneObject());
}

void Mirror::MakeTexture() {
    // High quality gives 1024 by 512, and the others that get this far 256 by 128.
    const int height = _quality == MirrorReflectionQuality::high ? 512 : 128;
    _reflectionTexture = New<RenderTexture>(2 * height, height, true);
    _reflectionTexture->name = "PlanarReflectionTexture";
    if (_reflectionCamera) _reflectionCamera->targetTexture = _reflectionTexture;
}

}  // namespace ringside
