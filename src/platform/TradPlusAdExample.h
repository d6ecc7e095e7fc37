#pragma once

#include "engine/scene/Component.h"
#include "platform/TradPlusAds.h"

namespace ringside {

/// A panel for trying the ad service out by hand, with the log on screen. Its four operations are for its buttons.
class TradPlusAdExample : public Component {
public:
    static void Describe(Class<TradPlusAdExample>& c);

    void Init();
    void IsLoad();
    void Load();
    void Play();

private:
    void Start() override;

    Ref<TradPlusAds> ads;
};

}  // namespace ringside
