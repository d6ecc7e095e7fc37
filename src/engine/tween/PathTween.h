#pragma once

#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace ringside {

enum class PathType {
    Linear,
    /// A smooth curve through the waypoints.
    CatmullRom,
    /// The points come in threes: a waypoint, then the two control points of the stretch that leads to it.
    CubicBezier,
};

/// How the target turns to keep its x axis along the path.
enum class PathTurning {
    None,
    Full,
    /// About z only.
    TopDown,
    /// About z, and turned over when it heads left, so that it is never upside down.
    SideView,
};

/// Moves a transform's local position from where it is through waypoints, at an even pace.
class PathTween : public Tween {
public:
    /// A curve is measured in `resolution` pieces between two waypoints. Throws for points that make no path.
    static Ref<PathTween> Create(Transform& transform, std::vector<Vector3> points, float duration, PathType type,
                                 PathTurning turning, int resolution);
    PathTween(Transform& transform, float duration) : Tween(transform, duration), _transform(transform) {}

    void GotoWaypoint(int index, bool andPlay) override;

private:
    bool Prepare() override;
    bool Show(Moment from, Moment to, Motion motion) override;
    std::optional<float> GetDistance() const override { return _lengths.back(); }

    int CountStretches() const;
    /// `along` counts stretches from the start.
    Vector3 PointAt(float along) const;
    float AlongAt(float progress) const;
    void Turn(float along);

    /// Held as the target.
    Transform& _transform;
    /// Once prepared, the start comes first.
    std::vector<Vector3> _points;
    /// The length of the path up to each piece's end, from 0.
    std::vector<float> _lengths = {0};
    PathType _type = PathType::Linear;
    PathTurning _turning = PathTurning::None;
    int _resolution = 1;
    /// The last waypoint reached, and where on the path the target is.
    int _waypoint = -1;
    float _along = 0;
};

}  // namespace ringside
