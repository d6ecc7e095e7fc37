/*
 * Advances the game's and the real clock and hands out physics steps. The frame loop calls
 * `BeginFrame` once, then `NextFixedStep` until it gives false, which also returns `DeltaTime` to
 * the frame's own value.
 */
#include "engine/core/Clock.h"

#include <algorithm>

namespace ringside {
namespace {

constexpr int defaultFrameRate = 30;
constexpr float maxTimeScale = 100;

}  // namespace

void Clock::Describe(Class<Clock>& c) {
    c.Named("Time")
        .StaticProperty("time", &Time)
        .StaticProperty("deltaTime", &DeltaTime)
        .StaticProperty("fixedDeltaTime", [] { return fixedDeltaTime; })
        .StaticProperty("unscaledTime", &RealTime)
        .StaticProperty("unscaledDeltaTime", &RealDeltaTime)
        .StaticProperty("timeScale", &GetTimeScale, &SetTimeScale)
        .StaticProperty("frameCount", &FrameCount);
}

void Clock::SetTimeScale(float scale) {
    // The negated range also refuses NaN, which fails every comparison.
    if (!(scale >= 0 && scale <= maxTimeScale)) throw Error("the time scale must be from 0 to {}", maxTimeScale);
    Get()._timeScale = scale;
}

double Clock::TargetFrameTime() {
    const int rate = GetTargetFrameRate();
    return 1.0 / (rate > 0 ? rate : defaultFrameRate);
}

void Clock::BeginFrame(double realSeconds) {
    // The limit applies before the scale: a stall of 2 seconds at scale 1.5 gives 0.5 seconds of
    // game time.
    const double gameSeconds = std::min<double>(realSeconds, maxDeltaTime) * _timeScale;
    ++_frameCount;
    _realDeltaTime = static_cast<float>(realSeconds);
    _realTime += realSeconds;
    _deltaTime = static_cast<float>(gameSeconds);
    _time += gameSeconds;
}

bool Clock::NextFixedStep() {
    // Multiplying the step count avoids summing rounding errors. At time 0.05, the steps at 0.02
    // and 0.04 are due and 0.06 is not.
    _inFixedStep = static_cast<double>(_fixedSteps + 1) * fixedDeltaTime <= _time + timeTolerance;
    if (_inFixedStep) ++_fixedSteps;
    return _inFixedStep;
}

}  // namespace ringside
