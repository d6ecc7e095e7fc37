#pragma once

#include <array>
#include <numeric>
#include <string>

#include "engine/core/Clock.h"

namespace ringside {

/// The download speed as the player reads it: the mean of the last ten samples, so that it rises from zero.
class SpeedMeter {
public:
    /// Takes a sample, unless the last one is too recent.
    void Note(double megabytes) {
        const double elapsed = Clock::RealTime() - lastNodeTime;
        if (elapsed <= timeThreshold) return;
        _samples[_count++ % _samples.size()] = std::max(0.0, megabytes - lastNodeProcess) / elapsed;
        lastNodeProcess = megabytes;
        lastNodeTime = Clock::RealTime();

        const double mean = std::reduce(_samples.begin(), _samples.end()) / static_cast<double>(_samples.size());
        _text = fmt::format("{0:.1f}{1}", mean < 1 ? mean * 1000 : mean, mean < 1 ? "KB/S" : "MB/S");
    }

    /// Empty before the first sample.
    const std::string& GetText() const { return _text; }

private:
    static constexpr double timeThreshold = 0.1;

    double lastNodeTime = Clock::RealTime();
    double lastNodeProcess = 0;
    std::array<double, 10> _samples = {};
    size_t _count = 0;
    std::string _text;
};

}  // namespace ringside
