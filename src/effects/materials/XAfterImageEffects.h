#pragma once

#include "engine/render/SkinnedMeshRenderer.h"

namespace ringside {

enum class RenderingMode { Opaque, Cutout, Fade, Transparent };

/// Sets the blend properties, the keywords and the queue.
void SetMaterialRenderingMode(Material& material, RenderingMode mode);

/// Leaves fading copies of the pose of the skinned mesh on its object. Switching it off hides them at once.
class XAfterImageEffects : public Component {
public:
    static void Describe(Class<XAfterImageEffects>& c);

    bool _OpenAfterImage = false;
    /// Its alpha is not used.
    Color _AfterImageColor;
    /// In real time.
    float _SurvivalTime = 1;
    /// In game time.
    float _IntervalTime = 0.2f;
    float _InitialAlpha = 1;

private:
    struct AfterImage {
        Ref<Mesh> _Mesh;
        Ref<Material> _Material;
        Matrix4 _Matrix;
        float _Alpha;
        double _StartTime;
        float _Duration;

        float Age() const { return static_cast<float>(Clock::RealTime() - _StartTime); }

        template <class Visit>
        void ForEachReference(const Visit& visit) const {
            if (_Mesh) visit(_Mesh.Get());
            if (_Material) visit(_Material.Get());
        }
    };

    void Awake() override;
    void Update() override;

    void Bake();
    void FadeAndDraw(AfterImage& image);

    /// Since the last bake.
    float _Time = 0;
    std::vector<AfterImage> _AfterImageList;
    Ref<SkinnedMeshRenderer> _SkinnedMeshRenderer;
};

}  // namespace ringside
