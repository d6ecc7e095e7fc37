#pragma once

#include "engine/ui/UiImage.h"

namespace ringside {

/// The fill of a health bar, two levels below its slider. Its picture is cut at the slider's value instead of squeezed.
class XBloodImage : public UiRawImage {
public:
    static void Describe(Class<XBloodImage>& c) { c.Base<UiRawImage>(); }

protected:
    void BuildMesh(Mesh& mesh, const Rect& rect) override;

private:
    Vector2 _cutForSize;
};

}  // namespace ringside
