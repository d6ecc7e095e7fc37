#pragma once

#include "engine/core/SafeList.h"
#include "engine/render/Camera.h"

namespace ringside {

/// Draws the layers "Reflection" and "Player" as the main camera would see them in a level mirror, and publishes the
/// picture as the global texture "_ReflectionTex". A floor samples that at its own screen position.
class Mirror : public Component {
public:
    enum class MirrorReflectionQuality { off = -1, low, high };

    struct Config {
        MirrorReflectionQuality Quality = MirrorReflectionQuality::high;
        int ReflectionIgnoreLayerMask = 0;
        float PlaneHeight = 0;
    };

    static void Describe(Class<Mirror>& c);

    /// The first active one, or else a new one that is kept across scenes.
    static Ref<Mirror> Instance();

    /// Takes effect at the end of the frame. Enabling the component does this with the default configuration.
    void Init(const Config& config);
    /// Stops reflecting and frees the texture.
    void Clear();

    /// Draws the reflection of `curCam`, unless there is no texture just now.
    void PostRender(Camera& curCam);

    bool m_DisablePixelLights = true;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Task<> SetUp(Config config);
    Task<> Release();
    void CreateCamera();
    void MakeTexture();
    /// The part of a texture of `size` that the floors which show it may sample as `curCam` sees them; none for all.
    static std::optional<Rect> FindSeenPart(const Camera& curCam, Vector2 size);

    MirrorReflectionQuality _quality = MirrorReflectionQuality::low;
    float _planeHeight = 0;
    /// Moves the plane down.
    float _clipPlaneOffset = 0;
    int _reflectLayers = -1;
    Ref<RenderTexture> _reflectionTexture;
    Ref<Camera> _reflectionCamera;
    SafeList<Action>::Ticket _drawTicket = 0;
};

}  // namespace ringside
