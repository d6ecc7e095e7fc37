#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "support/Sandbox.h"

namespace ringside {

/// One of the built programs, or the one at an absolute path, running. It is killed with this object at the latest.
class Process {
public:
    Process(std::string_view program, std::vector<std::string> arguments);
    Process(const Process&) = delete;
    ~Process();

    /// The exit status, or 128 plus the signal that ended it.
    int Wait();
    void Signal(int signal) const;

    /// What it has written so far, to standard output and to standard error.
    std::string Output() const;
    std::string Errors() const;
    /// False when `text` does not turn up in either within a minute.
    bool WaitFor(std::string_view text) const;

private:
    Sandbox _files;
    pid_t _id = 0;
    int _status = -1;
};

}  // namespace ringside
