#include "ui/XPlayVideoOnUGUI.h"

namespace ringside {

void XPlayVideoOnUGUI::Describe(Class<XPlayVideoOnUGUI>& c) {
    c.Base<Component>()
        .Field("wait", &XPlayVideoOnUGUI::wait)
        .Holds(&XPlayVideoOnUGUI::videoPlayer, &XPlayVideoOnUGUI::rawImage);
}

void XPlayVideoOnUGUI::Awake() {
    videoPlayer = GetSceneObject().GetComponent<VideoPlayer>();
    rawImage = GetSceneObject().GetComponent<UiRawImage>();
    videoPlayer->isLooping = true;
    // Until there is a picture, which for a broken video is for ever, the image would be a white rectangle.
    if (!rawImage->GetTexture()) rawImage->tint = Color::Clear();
}

void XPlayVideoOnUGUI::Start() {
    if (videoPlayer) videoPlayer->SetFrame(1);
}

void XPlayVideoOnUGUI::FixedUpdate() {
    if (!videoPlayer || !rawImage || !videoPlayer->GetTexture()) return;
    videoPlayer->playbackSpeed = time <= wait ? 0 : 1;
    rawImage->SetTexture(videoPlayer->GetTexture());
    rawImage->tint = Color::White();
    time += Clock::DeltaTime();
}

}  // namespace ringside
