#pragma once

#include "engine/scene/Transform.h"

namespace ringside {

/// Moves, turns, grows, sways or jitters its object, which may also appear late and remove itself.
class XTransformer : public Component {
public:
    enum class transType { Transform, sinTransform, randomTransform };

    static void Describe(Class<XTransformer>& c);

    /// Seconds until it shows, and until it removes itself; 0 for neither.
    float delay = 0;
    float life = 0;
    transType transformType = transType::Transform;

    /// A second, along its own axes. An object that moves neither turns nor grows.
    Vector3 moveSpeed;
    /// Degrees a second.
    Vector3 rotateSpeed;
    /// Added in each frame, however long.
    Vector3 scaleSpeed;

    Vector3 sinRange;
    /// Radians a second.
    float sinFrequency = 5;

    Vector3 randomRange;
    /// Jumps a second.
    float randomFrequency = 1;

protected:
    void Start() override;
    void Update() override;

private:
    void Drift();
    void Jitter();

    /// Seconds to the next jump.
    float _tempTimer = 0;
};

}  // namespace ringside
