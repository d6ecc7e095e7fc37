#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "support/Sandbox.h"

namespace ringside {

/// One of the built programs, or the one at an absolute path, running. It is killed with this object at the latest.
class Process {
public:
    /// How its standard input and output are joined to this program.
    enum class Streams {
        /// It shares this program's input, and its output goes to a file, which `Output` reads.
        Files,
        /// Both are pipes, for a program that answers line by line: see `Say` and `Hear`.
        Pipes,
    };

    Process(std::string_view program, std::vector<std::string> arguments, Streams streams = Streams::Files);
    Process(const Process&) = delete;
    ~Process();

    /// The exit status, or 128 plus the signal that ended it.
    int Wait();
    void Signal(int signal) const;
    /// The system's number for it, for what /proc tells of it.
    pid_t GetId() const { return _id; }

    /// What it has written so far, to standard output and to standard error.
    std::string Output() const;
    std::string Errors() const;
    /// False when `text` does not turn up in either within a minute.
    bool WaitFor(std::string_view text) const;

    /// With pipes: writes a line to its input.
    void Say(std::string_view line) const;
    /// With pipes: waits for the next line of its output, and gives it without its end.
    std::string Hear();

private:
    void ClosePipes();

    Sandbox _files;
    pid_t _id = 0;
    int _status = -1;
    /// With pipes, the ends that this program keeps.
    int _input = -1, _output = -1;
    std::string _heard;
};

}  // namespace ringside
