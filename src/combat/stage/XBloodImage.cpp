/*
 * Before building the mesh, cuts the picture to the slider's value if the size has changed since
 * the last cut: 0.3 shows the first 30% of its width.
 */
#include "combat/stage/XBloodImage.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiControl.h"

namespace ringside {

void XBloodImage::BuildMesh(Mesh& mesh, const Rect& rect) {
    const Ref<Transform> area = GetTransform().GetParent();
    const Ref<Transform> bar = area ? area->GetParent() : nullptr;
    const Ref<Slider> slider = bar ? bar->GetSceneObject().GetComponent<Slider>() : nullptr;
    if (slider && std::exchange(_cutForSize, rect.Size()) != rect.Size()) SetUvRect({0, 0, slider->GetValue(), 1});
    UiRawImage::BuildMesh(mesh, rect);
}

}  // namespace ringside
