#pragma once

#include <cstdio>
#include <fstream>
#include <string>

/// The most that this program has had in memory. What a parent learns by waiting would not do: that figure starts from
/// the parent's own.
inline long PeakKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word && word != "VmHWM:") {
    }
    long kilobytes = 0;
    status >> kilobytes;
    return kilobytes;
}

inline void PrintPeakMemory() {
    std::printf("%ld\n", PeakKilobytes());
}
