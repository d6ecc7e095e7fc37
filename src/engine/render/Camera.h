#pragma once

#include "engine/render/DrawItem.h"
#include "engine/scene/Component.h"

namespace ringside {

class CommandList;

enum class ClearMode { SolidColor, Depth, Nothing };

/// Draws the world as seen along its object's +z, in every frame while it is enabled. The object's scale is ignored.
class Camera : public Component {
public:
    static void Describe(Class<Camera>& c);

    /// The first enabled camera that has `isMain` set; empty when there is none.
    static Ref<Camera> Main();

    /// The number that the setting "layers" gives to a name; -1 when it gives none.
    static int NameToLayer(const std::string& name);

    /// Of the target texture, or else of the screen.
    glm::ivec2 GetPixelSize() const;
    float GetAspect() const;

    Matrix4 GetWorldToCameraMatrix() const;
    Matrix4 GetProjectionMatrix() const;
    View GetView() const { return {GetWorldToCameraMatrix(), GetProjectionMatrix()}; }

    /// A screen point is in pixels from the bottom left, with its distance in front of the camera as z.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;

    bool Sees(int layer) const { return (static_cast<unsigned>(cullingMask) >> layer & 1) != 0; }

    bool isMain = false;
    /// Cameras draw from the lowest depth to the highest.
    float depth = 0;
    ClearMode clearMode = ClearMode::SolidColor;
    Color backgroundColor = {0, 0, 0, 1};
    /// One bit for each layer that it draws.
    int cullingMask = -1;

    bool orthographic = false;
    /// Half the height that an orthographic camera sees.
    float orthographicSize = 5;
    /// From bottom to top, in degrees.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    /// Takes the place of what the pose and the lens give.
    std::optional<View> customView;

    /// Empty for the screen.
    Ref<RenderTexture> targetTexture;
    /// These run after everything else that the camera draws.
    std::vector<Ref<CommandList>> commandLists;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ringside
