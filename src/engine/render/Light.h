#pragma once

#include "engine/scene/Component.h"

namespace ringside {

/// A distant light that shines along its object's +z. The one enabled last lights the world; without any, lit shaders
/// show their colours as they are.
class Light : public Component {
public:
    static void Describe(Class<Light>& c);

    Color color = Color::White();
    float intensity = 1;
    /// What reaches the sides that face away.
    Color ambient = {0.3f, 0.3f, 0.3f, 1};

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ringside
