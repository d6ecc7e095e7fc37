/*
 * Puts a light into the graphics service's list when it is enabled and takes it out when disabled,
 * so `Painter` finds only enabled ones.
 */
#include "engine/render/Light.h"

#include "engine/render/Graphics.h"

namespace ringside {

void Light::Describe(Class<Light>& c) {
    c.Base<Component>()
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("ambient", &Light::ambient);
}

void Light::OnEnable() {
    Service<Graphics>().lights.Add(this);
}

void Light::OnDisable() {
    Service<Graphics>().lights.Remove(this);
}

}  // namespace ringside
