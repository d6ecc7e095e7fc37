/*
 * Moves a transform along points at an even pace. Prepare puts the start in front and adds up the
 * lengths of short straight pieces of the path. Show turns eased progress into a length, AlongAt
 * finds the place with that length, and PointAt gives its position. A place is counted in
 * stretches between waypoints, so 2.5 is halfway through the third. Waypoints are reported last,
 * since a callback may move or kill the tween.
 */
#include "engine/tween/PathTween.h"

namespace ringside {
namespace {

Vector3 Bezier(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, float t) {
    const float s = 1 - t;
    return s * s * s * a + 3 * s * s * t * b + 3 * s * t * t * c + t * t * t * d;
}

}  // namespace

Ref<PathTween> PathTween::Create(Transform& transform, std::vector<Vector3> points, float duration, PathType type,
                                 PathTurning turning, int resolution) {
    if (points.empty() || points.size() > 100'000) throw Error("a path cannot have {} points", points.size());
    if (type == PathType::CubicBezier && points.size() % 3 != 0) throw Error("a Bezier path takes points in threes");
    Ref<PathTween> path = New<PathTween>(transform, duration);
    path->_points = std::move(points);
    path->_type = type;
    path->_turning = turning;
    path->_resolution = type == PathType::Linear ? 1 : std::clamp(resolution, 1, 100);
    return path;
}

void PathTween::GotoWaypoint(int index, bool andPlay) {
    Initialize();
    if (!IsFree()) return;
    // Only without an ease does a share of the time stand for that share of the way.
    SetEase(Ease::Linear);
    // Entry 0 is the start, so with a resolution of 10, waypoint 2 is entry 20.
    const float length = _lengths[std::clamp(index, 0, CountStretches()) * _resolution];
    Goto(GetDuration(false) * Clamp01(length / _lengths.back()), andPlay);
}

bool PathTween::Prepare() {
    const Vector3 start = _transform.GetLocalPosition();
    if (IsRelative()) {
        for (Vector3& point : _points) point += start;
    }
    // A Bezier path needs its start as an extra point: three points become four and make one
    // stretch. In other paths a first point that equals the start already serves as it, unless it
    // is the only point.
    if (_type == PathType::CubicBezier || _points.size() == 1 || _points[0] != start) {
        _points.insert(_points.begin(), start);
    }

    Vector3 last = start;
    for (int piece = 1; piece <= CountStretches() * _resolution; ++piece) {
        const Vector3 next = PointAt(static_cast<float>(piece) / static_cast<float>(_resolution));
        _lengths.push_back(_lengths.back() + glm::distance(std::exchange(last, next), next));
    }
    return true;
}

bool PathTween::Show(Moment from, Moment to, Motion motion) {
    const float along = AlongAt(Evaluate(GetEase(), to.fraction));
    const float laps = GetLoopType() == LoopType::Incremental ? static_cast<float>(to.loop) : 0;
    _transform.SetLocalPosition(PointAt(along) + laps * (PointAt(AlongAt(1)) - _points[0]));
    if (_turning != PathTurning::None) Turn(along);

    const auto passTo = [&](int waypoint) {
        while (_waypoint != waypoint) {
            _waypoint += waypoint > _waypoint ? 1 : -1;
            if (motion != Motion::Silent && !NotifyWaypoint(_waypoint)) return false;
        }
        return true;
    };
    // A finished loop first reports the waypoints it has left. An odd yoyo loop runs back, so it
    // ends at waypoint 0. In other loop types the count then returns to -1, so that waypoint 0 is
    // reported again.
    if (to.loop > from.loop) {
        const bool isYoyo = GetLoopType() == LoopType::Yoyo;
        if (!passTo(isYoyo && from.loop % 2 == 1 ? 0 : CountStretches())) return true;
        _along = isYoyo ? static_cast<float>(_waypoint) : 0;
        if (!isYoyo) _waypoint = -1;
    }
    constexpr float slack = 1e-4f;
    const bool forwards = along >= std::exchange(_along, along);
    // The slack lets a place of 1.99995 count as waypoint 2 on the way forwards, where rounding
    // would otherwise delay it.
    passTo(forwards ? std::max(_waypoint, FloorToInt(along + slack)) : std::min(_waypoint, CeilToInt(along - slack)));
    return true;
}

int PathTween::CountStretches() const {
    return static_cast<int>(_points.size() - 1) / (_type == PathType::CubicBezier ? 3 : 1);
}

Vector3 PathTween::PointAt(float along) const {
    const int last = CountStretches();
    const int i = std::clamp(FloorToInt(along), 0, last - 1);
    const float t = along - static_cast<float>(i);
    if (_type == PathType::CubicBezier) {
        return Bezier(_points[i == 0 ? 0 : 3 * i - 2], _points[3 * i + 2], _points[3 * i + 3], _points[3 * i + 1], t);
    }
    const Vector3 &from = _points[i], &to = _points[i + 1];
    if (_type != PathType::CatmullRom) return glm::mix(from, to, t);
    const Vector3 &before = _points[std::max(i - 1, 0)], &after = _points[std::min(i + 2, last)];
    // This is the Catmull-Rom curve written as a Bezier one. At either end of the path the end
    // point stands in for the neighbour it lacks.
    return Bezier(from, from + (to - before) / 6.f, to - (after - from) / 6.f, to, t);
}

float PathTween::AlongAt(float progress) const {
    const float length = Clamp01(progress) * _lengths.back();
    // The entry found is longer than `length` and the one before it is not, so the division below
    // is never by 0. With a resolution of 10, halfway through the piece that ends at entry 13 is
    // (12 + 0.5) / 10 = 1.25.
    const auto next = std::upper_bound(_lengths.begin() + 1, _lengths.end(), length);
    if (next == _lengths.end()) return static_cast<float>(CountStretches());
    const float within = Clamp01((length - next[-1]) / (*next - next[-1]));
    return (static_cast<float>(next - _lengths.begin() - 1) + within) / static_cast<float>(_resolution);
}

void PathTween::Turn(float along) {
    constexpr float reach = 0.01f;
    const float behind = std::min(along, static_cast<float>(CountStretches()) - reach);
    const Vector3 way = Normalized(PointAt(behind + reach) - PointAt(behind));
    if (way == Vector3()) return;

    // The half turn about y already points x to the left, so the slope is measured against a
    // mirrored x: a way of (-1, 0, 0) gives a heading of 0.
    const bool turnsOver = _turning == PathTurning::SideView && way.x < 0;
    const float heading = glm::degrees(std::atan2(way.y, turnsOver ? -way.x : way.x));
    const float dive = _turning == PathTurning::Full ? -glm::degrees(std::asin(std::clamp(way.z, -1.f, 1.f))) : 0;
    _transform.SetLocalRotation(FromEuler({0, turnsOver ? 180 : 0, heading}) * FromEuler({0, dive, 0}));
}

}  // namespace ringside
