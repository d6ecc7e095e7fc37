/*
 * A capture records a screen copy, the blur passes and a last blit into a command list, and hangs
 * that list on the camera for the rest of the frame. At the frame's end the list is taken off, the
 * result becomes the image's texture and the caller is told. `_buffer` is set just while a capture
 * is under way, and a further request in that time records nothing new. The layer component wraps
 * this: it hides its content, captures, and shows the content again from the callback.
 */
#include "effects/screen/XUIStaticBluredScreen.h"

#include <bit>

#include "engine/ui/Canvas.h"

namespace ringside {
namespace {

constexpr const char* screenCopy = "_StaticBluredScreen_ScreenCopyId";
constexpr const char* passTargets[] = {"_StaticBluredScreen_EffectId1", "_StaticBluredScreen_EffectId2"};
/// Far beyond any visible change, and each is a recorded command.
constexpr int maxPasses = 256;

// Ties go up, and values below 1 give 1. For 540 the power below is 512, and 28 < 484 keeps it;
// for 960 it is also 512, but 448 is not below 64, so the result is 1024.
int ClosestPowerOfTwo(int value) {
    const int below = static_cast<int>(std::bit_floor(static_cast<unsigned>(std::max(value, 1))));
    return value - below < 2 * below - value ? below : 2 * below;
}

}  // namespace

void XUIStaticBluredScreen::Describe(Class<XUIStaticBluredScreen>& c) {
    using Self = XUIStaticBluredScreen;
    c.Base<UiRawImage>()
        .Property("m_Blur", &Self::GetBlur, &Self::SetBlur)
        .Field("m_BlurMode", &Self::m_BlurMode)
        .Field("m_DesamplingRate", &Self::m_DesamplingRate)
        .Field("m_ReductionRate", &Self::m_ReductionRate)
        .Field("m_FilterMode", &Self::m_FilterMode)
        .Field("m_DefaultMaterial", &Self::m_DefaultMaterial)
        .Field("m_Iterations", &Self::m_Iterations, Access::SavedOnly)
        .Field("m_KeepCanvasSize", &Self::m_KeepCanvasSize)
        .Holds(&Self::m_EffectMaterial, &Self::callback, &Self::_camera);
}

void XUIStaticBluredScreen::Capture(Delegate<void(bool)> done) {
    callback = std::move(done);
    if (!FindCamera()) return;

    if (!_buffer) {
        // The camera is remembered because the list must come off the same one, even if the canvas
        // has been given another by then.
        _camera = FindCamera();
        // The result must exist before recording, which names it and blits into it.
        PrepareResult();
        Record();
        _camera->commandLists.push_back(_buffer);
    }
    CompleteAtEndOfFrame();

    const Ref<Canvas> canvas = Canvas::Of(GetTransform());
    if (!m_KeepCanvasSize || !canvas) return;
    const Vector2 size = canvas->GetUiRect().GetRect().Size();
    for (int axis = 0; axis < 2; ++axis) GetUiRect().SetSize(axis, size[axis]);
}

void XUIStaticBluredScreen::Release() {
    EndCapture();
    SetTexture(nullptr);
    DestroyImmediate(std::exchange(_rt, nullptr));
}

glm::ivec2 XUIStaticBluredScreen::GetDesamplingSize(DesamplingRate rate) {
    const glm::ivec2 pixels = FindCamera()->GetPixelSize();
    // `None` keeps the exact size, while `x1` still rounds. A camera of 1920 x 1080 gives 1920 x
    // 1080 for `None`, 2048 x 1024 for `x1` and 1024 x 512 for `x2`.
    if (rate <= DesamplingRate::None) return pixels;
    return {ClosestPowerOfTwo(pixels.x / static_cast<int>(rate)), ClosestPowerOfTwo(pixels.y / static_cast<int>(rate))};
}

void XUIStaticBluredScreen::Awake() {
    if (m_BlurMode == BlurMode::None) {
        // A clone, because `OnDestroy` destroys the effect material and the default one may be in
        // use elsewhere. Without any material the capture is a plain copy.
        if (m_DefaultMaterial) m_EffectMaterial = m_DefaultMaterial->Clone();
    } else if (const Ref<Shader> shader = Shader::Find(shaderName)) {
        m_EffectMaterial = New<Material>(shader);
        m_EffectMaterial->name = EnumName(m_BlurMode);
        m_EffectMaterial->SetKeyword("UI_BLUR_" + Text::ToUpper(m_EffectMaterial->name), true);
    }
}

void XUIStaticBluredScreen::OnDestroy() {
    Release();
    DestroyImmediate(m_EffectMaterial);
}

void XUIStaticBluredScreen::BuildMesh(Mesh& mesh, const Rect& rect) {
    if (GetTexture() && GetColor().a >= 1.f / 255) AddQuad(mesh, rect, GetUvRect(), GetColor());
}

bool XUIStaticBluredScreen::IsOutdated() {
    const bool hasTexture = static_cast<bool>(GetTexture());
    // Reports a change once, when a texture appears or goes away, since `BuildMesh` makes a quad
    // only while there is one.
    return std::exchange(_hadTexture, hasTexture) != hasTexture;
}

Ref<Camera> XUIStaticBluredScreen::FindCamera() {
    const Ref<Canvas> canvas = Canvas::Of(GetTransform());
    return canvas && canvas->worldCamera ? canvas->worldCamera : Camera::Main();
}

void XUIStaticBluredScreen::PrepareResult() {
    const glm::ivec2 size = GetDesamplingSize(m_DesamplingRate);
    // A result of the right size is drawn over again, so repeated captures allocate no new one.
    if (_rt && _rt->GetSize() == Vector2(size)) return;
    _rtToRelease = std::exchange(_rt, New<RenderTexture>(size.x, size.y));
    _rt->filterMode = m_FilterMode;
}

void XUIStaticBluredScreen::Record() {
    _buffer = New<CommandList>();
    _buffer->name = _rt->name = m_EffectMaterial ? m_EffectMaterial->name : "noeffect";
    _buffer->Add(CommandList::GetTemporary{screenCopy, _camera->GetPixelSize(), m_FilterMode});
    _buffer->Add(CommandList::Blit{CommandList::CameraTarget(), screenCopy});
    // These values are set when the list runs, not now. The fourth component is 1 for the first
    // blur pass, and `RecordBlur` records a change to 0 for the later ones.
    _buffer->Add(CommandList::SetGlobalVector{"_EffectFactor", {0, 0, m_Blur, 1}});
    const std::string last = m_EffectMaterial ? RecordBlur(screenCopy) : screenCopy;
    // This also scales from the size of the blur passes to that of the result.
    _buffer->Add(CommandList::Blit{last, _rt});
}

std::string XUIStaticBluredScreen::RecordBlur(const std::string& source) {
    const glm::ivec2 size = GetDesamplingSize(m_ReductionRate);
    _buffer->Add(CommandList::GetTemporary{passTargets[0], size, m_FilterMode});
    _buffer->Add(CommandList::Blit{source, passTargets[0], m_EffectMaterial});
    // The full-size copy is not read after the first pass, so its memory is given back before the
    // others.
    _buffer->Add(CommandList::ReleaseTemporary{source});
    _buffer->Add(CommandList::SetGlobalVector{"_EffectFactor", {0, 0, m_Blur, 0}});

    const int passes = std::clamp(m_Iterations, 1, maxPasses);
    if (passes > 1) _buffer->Add(CommandList::GetTemporary{passTargets[1], size, m_FilterMode});
    // The passes swap between the two textures, as none can read the one it draws to. With 3
    // passes the first fills texture 0, the second reads 0 and fills 1, the third reads 1 and
    // fills 0, and index (3 - 1) % 2 = 0 is returned.
    for (int i = 1; i < passes; ++i) {
        _buffer->Add(CommandList::Blit{passTargets[(i - 1) % 2], passTargets[i % 2], m_EffectMaterial});
    }
    return passTargets[(passes - 1) % 2];
}

Task<> XUIStaticBluredScreen::CompleteAtEndOfFrame() {
    co_await EndOfFrame();
    EndCapture();
    SetTexture(_rt);
    callback(true);
}

// `Release` calls this too, with or without a capture under way.
void XUIStaticBluredScreen::EndCapture() {
    if (_camera) std::erase(_camera->commandLists, _buffer);
    _buffer = nullptr;
    DestroyImmediate(std::exchange(_rtToRelease, nullptr));
}

void XUIStaticBluredScreenLayer::Describe(Class<XUIStaticBluredScreenLayer>& c) {
    c.Base<Component>()
        .Field("hideBeforeBlur", &XUIStaticBluredScreenLayer::hideBeforeBlur)
        .Method<&XUIStaticBluredScreenLayer::BlurScreen>("BlurScreen");
}

void XUIStaticBluredScreenLayer::BlurScreen(const Action& callback) {
    const Ref<XUIStaticBluredScreen> image = GetSceneObject().GetComponent<XUIStaticBluredScreen>();
    if (!image) throw Error("{} has no XUIStaticBluredScreen", GetSceneObject().name);

    // Hidden before the camera draws, so that the content is not part of its own background. The
    // check above comes first, so a missing image leaves the content as it was.
    SetContentShown(false);
    _isCapturing = true;
    image->Capture([self = Ref(this), callback](bool) {
        self->_isCapturing = false;
        self->SetContentShown(true);
        callback();
    });
}

void XUIStaticBluredScreenLayer::Start() {
    // A second capture would replace the callback of the script that has just opened the panel.
    if (!_isCapturing) BlurScreen({});
}

void XUIStaticBluredScreenLayer::SetContentShown(bool shown) {
    if (hideBeforeBlur) hideBeforeBlur->SetActive(shown);
}

}  // namespace ringside
