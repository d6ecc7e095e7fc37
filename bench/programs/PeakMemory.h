#pragma once

#include <cstdio>
#include <fstream>
#include <string>

/// Prints the most kilobytes that this program has had in memory. What a parent learns by waiting would not do: that
/// figure starts from the parent's own.
inline void PrintPeakMemory() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word && word != "VmHWM:") {
    }
    status >> word;
    std::puts(word.c_str());
}
