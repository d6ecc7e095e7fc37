#include "support/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "engine/core/Files.h"

namespace ringside {

Process::Process(std::string_view program, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), program.starts_with('/') ? std::string(program) : Built(program));
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, _files.Write("out", "").c_str(), O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, _files.Write("err", "").c_str(), O_WRONLY, 0);
    const int failure = posix_spawn(&_id, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure) throw FileError("run", argv[0], failure);
}

Process::~Process() {
    Signal(SIGKILL);
    Wait();
}

int Process::Wait() {
    if (int status = 0; _status < 0 && waitpid(_id, &status, 0) == _id) {
        _status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return _status;
}

void Process::Signal(int signal) const {
    if (_status < 0) kill(_id, signal);
}

std::string Process::Output() const {
    return Files::Read(_files.Path("out"));
}

std::string Process::Errors() const {
    return Files::Read(_files.Path("err"));
}

bool Process::WaitFor(std::string_view text) const {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while ((Output() + Errors()).find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

}  // namespace ringside
