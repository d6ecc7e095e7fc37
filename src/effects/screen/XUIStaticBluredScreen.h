#pragma once

#include "engine/render/Camera.h"
#include "engine/render/CommandList.h"
#include "engine/ui/UiImage.h"

namespace ringside {

/// A raw image that shows a blurred still of what its canvas's camera, or else the main camera, has drawn. It shows
/// nothing until the first capture.
class XUIStaticBluredScreen : public UiRawImage {
public:
    enum class BlurMode { None, Fast, Medium, Detail };
    enum class DesamplingRate { None = 0, x1 = 1, x2 = 2, x4 = 4, x8 = 8 };

    static constexpr std::string_view shaderName = "Tessfold/UI/StaticBlur";

    static void Describe(Class<XUIStaticBluredScreen>& c);

    /// Takes this frame's picture, and calls back with true at the frame's end. Without a camera nothing happens.
    void Capture(Delegate<void(bool)> done);
    /// Stops showing the picture and frees it.
    void Release();

    /// The camera's size over `rate`, to the closest powers of two; as it is for `None`. Throws without a camera.
    glm::ivec2 GetDesamplingSize(DesamplingRate rate);

    float GetBlur() const { return m_Blur; }
    void SetBlur(float blur) { m_Blur = Clamp01(blur / 4) * 4; }
    const Ref<Material>& GetEffectMaterial() const { return m_EffectMaterial; }
    const Ref<RenderTexture>& GetCapturedTexture() const { return _rt; }

    /// Read once, as the component wakes.
    BlurMode m_BlurMode = BlurMode::Detail;
    /// Of the result, and of the blur passes.
    DesamplingRate m_DesamplingRate = DesamplingRate::x1;
    DesamplingRate m_ReductionRate = DesamplingRate::x2;
    FilterMode m_FilterMode = FilterMode::Bilinear;
    /// What the passes draw with under `BlurMode::None`.
    Ref<Material> m_DefaultMaterial;
    /// Fewer than 1 count as 1.
    int m_Iterations = 3;
    /// A capture sizes the image to its canvas.
    bool m_KeepCanvasSize = true;

private:
    void Awake() override;
    void OnDestroy() override;
    void BuildMesh(Mesh& mesh, const Rect& rect) override;
    bool IsOutdated() override;

    Ref<Camera> FindCamera();
    void PrepareResult();
    void Record();
    /// Gives the name of the temporary texture that holds the last pass.
    std::string RecordBlur(const std::string& source);
    Task<> CompleteAtEndOfFrame();
    void EndCapture();

    float m_Blur = 1;
    Ref<Material> m_EffectMaterial;
    Delegate<void(bool)> callback;
    Ref<Camera> _camera;
    Ref<RenderTexture> _rt;
    /// An earlier result of another size, which shows until the capture is done.
    Ref<RenderTexture> _rtToRelease;
    Ref<CommandList> _buffer;
    bool _hadTexture = false;
};

/// Hides an object, usually the panel's own content, while the blurred image on this object captures.
class XUIStaticBluredScreenLayer : public Component {
public:
    static void Describe(Class<XUIStaticBluredScreenLayer>& c);

    void BlurScreen(const Action& callback);

    Ref<SceneObject> hideBeforeBlur;

private:
    void Awake() override { SetContentShown(false); }
    void Start() override;

    void SetContentShown(bool shown);

    bool _isCapturing = false;
};

}  // namespace ringside
