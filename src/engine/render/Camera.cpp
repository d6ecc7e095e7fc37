/*
 * Turns a camera's pose and lens into matrices, and maps points between the world and the screen
 * with them. Both point mappings go through `GetWorldToCameraMatrix` and `GetProjectionMatrix`, so
 * a `customView` overrides the pose and the lens for them too. Enabling a camera adds it to the
 * list in `Graphics`, and disabling takes it out; `Main` searches that list.
 */
#include "engine/render/Camera.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/core/Settings.h"
#include "engine/device/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Transform.h"

namespace ringside {

void Camera::Describe(Class<Camera>& c) {
    c.Base<Component>()
        .StaticProperty("main", &Main)
        .Function("NameToLayer", &NameToLayer)
        .Field("isMain", &Camera::isMain)
        .Field("depth", &Camera::depth)
        .Field("clearMode", &Camera::clearMode)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("targetTexture", &Camera::targetTexture)
        .PlainProperty("aspect", &Camera::GetAspect)
        .Method<&Camera::WorldToScreenPoint>("WorldToScreenPoint")
        .Method<&Camera::ScreenToWorldPoint>("ScreenToWorldPoint")
        .Holds(&Camera::commandLists);
}

Ref<Camera> Camera::Main() {
    Ref<Camera> main;
    // The walk has no early end, so the test of `!main` is what keeps the first match.
    Service<Graphics>().cameras.ForEach([&](const Ref<Camera>& camera) {
        if (!main && camera->isMain) main = camera;
    });
    return main;
}

int Camera::NameToLayer(const std::string& name) {
    const auto layers = Settings::Get<std::map<std::string, int>>("layers");
    const auto found = layers.find(name);
    return found == layers.end() ? -1 : found->second;
}

glm::ivec2 Camera::GetPixelSize() const {
    return targetTexture ? targetTexture->GetSize() : Screen::Size();
}

float Camera::GetAspect() const {
    // Going through floats keeps the fraction: 800 by 600 gives 1.33, where whole numbers would
    // give 1.
    const Vector2 size = GetPixelSize();
    return size.x / size.y;
}

Matrix4 Camera::GetWorldToCameraMatrix() const {
    if (customView) return customView->worldToCamera;
    // The inverse of a pose without scale: turn back, and move by the negated position turned the
    // same way. An unturned camera at z = -10 puts the world's origin at z = 10.
    const Quaternion turn = conjugate(GetTransform().GetRotation());
    return ComposeMatrix(turn * -GetTransform().GetPosition(), turn, Vector3(1));
}

Matrix4 Camera::GetProjectionMatrix() const {
    if (customView) return customView->projection;
    if (!orthographic) {
        // At 0 or 180 degrees the projection would degenerate, so the angle stays just inside.
        return glm::perspective(glm::radians(std::clamp(fieldOfView, 0.01f, 179.f)), GetAspect(), nearClipPlane,
                                farClipPlane);
    }
    const Vector2 half = Vector2(GetAspect(), 1) * orthographicSize;
    return glm::ortho(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector4 seen = GetWorldToCameraMatrix() * Vector4(world, 1);
    const Vector4 clip = GetProjectionMatrix() * seen;
    // Happens in perspective for a point in the camera's own plane, which lands nowhere on the
    // screen.
    if (clip.w == 0) return {};
    // From -1..1 to pixels: 0.5 on a width of 800 gives (0.5 + 1) / 2 * 800 = 600.
    return {(Vector2(clip) / clip.w + 1.f) / 2.f * Vector2(GetPixelSize()), seen.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Matrix4 projection = GetProjectionMatrix();
    // The distance alone settles w, so it can be found before x and y are known.
    const float w = (projection * Vector4(0, 0, screen.z, 1)).w;
    const Vector2 clip = (Vector2(screen) / Vector2(GetPixelSize()) * 2.f - 1.f) * w;
    // Dividing by the diagonal undoes the projection only while x and y have no off-centre terms,
    // as in both matrices built above.
    const Vector4 seen(clip.x / projection[0][0], clip.y / projection[1][1], screen.z, 1);
    return inverse(GetWorldToCameraMatrix()) * seen;
}

void Camera::OnEnable() {
    Service<Graphics>().cameras.Add(this);
}

void Camera::OnDisable() {
    Service<Graphics>().cameras.Remove(this);
}

}  // namespace ringside
