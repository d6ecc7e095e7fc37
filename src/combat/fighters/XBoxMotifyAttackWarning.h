#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace ringside {

/// Fades the tint of a warning's mesh in, from when it is enabled or restarted.
class XBoxMotifyAttackWarning : public Component {
public:
    static void Describe(Class<XBoxMotifyAttackWarning>& c);

    void Restart(float seconds);

    /// Seconds.
    float durtion = 5;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Tint(float alpha) const;

    /// The renderer's own.
    Ref<Material> _material;
    float _elapse = 0;
};

}  // namespace ringside
