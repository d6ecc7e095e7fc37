#pragma once

#include "engine/core/Services.h"

namespace ringside {

/// The frame's time, in seconds. Game time follows the time scale; real time does not. Scripts know it as `Time`.
class Clock {
public:
    static constexpr float fixedDeltaTime = 0.02f;
    /// A longer frame counts as this much game time, so that a stall is no leap.
    static constexpr float maxDeltaTime = 1.f / 3;

    static void Describe(Class<Clock>& c);

    static float Time() { return static_cast<float>(PreciseTime()); }
    static double PreciseTime() { return Get()._time; }
    /// `fixedDeltaTime` during a physics step.
    static float DeltaTime() { return Get()._inFixedStep ? fixedDeltaTime : Get()._deltaTime; }

    /// As of the start of the frame.
    static double RealTime() { return Get()._realTime; }
    static float RealDeltaTime() { return Get()._realDeltaTime; }

    /// 0 until the first frame begins.
    static int FrameCount() { return Get()._frameCount; }

    static float GetTimeScale() { return Get()._timeScale; }
    static void SetTimeScale(float scale);

    /// Frames a second; 0 or less asks for the default.
    static int GetTargetFrameRate() { return Get()._targetFrameRate; }
    static void SetTargetFrameRate(int rate) { Get()._targetFrameRate = rate; }
    static double TargetFrameTime();

    // For the frame loop.
    void BeginFrame(double realSeconds);
    /// True once for each physics step that is due.
    bool NextFixedStep();

private:
    static Clock& Get() { return Service<Clock>(); }

    double _time = 0;
    double _realTime = 0;
    int64_t _fixedSteps = 0;
    float _deltaTime = 0;
    float _realDeltaTime = 0;
    float _timeScale = 1;
    int _frameCount = 0;
    int _targetFrameRate = 0;
    bool _inFixedStep = false;
};

/// Sums of frame times are inexact; a moment that is due within this many seconds has come.
inline constexpr double timeTolerance = 1e-6;

}  // namespace ringside
