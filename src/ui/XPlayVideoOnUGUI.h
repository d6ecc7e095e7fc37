#pragma once

#include "engine/ui/UiImage.h"
#include "engine/video/VideoPlayer.h"

namespace ringside {

/// Loops the video of the player on its object on the raw image there, after holding it at its start for a while.
class XPlayVideoOnUGUI : public Component {
public:
    static void Describe(Class<XPlayVideoOnUGUI>& c);

    /// Seconds from when there is a picture.
    float wait = 2;

private:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    Ref<VideoPlayer> videoPlayer;
    Ref<UiRawImage> rawImage;
    float time = 0;
};

}  // namespace ringside
