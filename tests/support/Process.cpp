/*
 * Starts a program with `posix_spawn` and keeps hold of it until it has ended and been waited for.
 * The constructor decides where the streams lead, and the other methods build on that: `Output`
 * and `WaitFor` read files in the sandbox, while `Say` and `Hear` use the pipes. Standard error
 * goes to a file either way, so `Hear` can quote it. `_status` stays negative until `Wait` has
 * collected the child, which is how `Wait` and `Signal` know whether the id is still theirs.
 */
#include "support/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <thread>
#include <utility>

#include "engine/core/Files.h"

namespace ringside {

namespace {

/// Both ends close on `exec`; the child's copy of its own end is made by `dup2`, which keeps it open.
std::array<int, 2> MakePipe() {
    // The first is the end to read from, the second the end to write to.
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_CLOEXEC) != 0) throw FileError("make", "a pipe", errno);
    return ends;
}

}  // namespace

Process::Process(std::string_view program, std::vector<std::string> arguments, Streams streams) {
    // `posix_spawn` does not search PATH, so a bare name is turned into a full path here.
    arguments.insert(arguments.begin(), program.starts_with('/') ? std::string(program) : Built(program));
    std::vector<char*> argv;
    // These point into `arguments`, which must not change from here until the program has been
    // spawned.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    // The child's ends of the pipes, which this program closes once the child has its copies.
    std::array<int, 2> child{-1, -1};
    if (streams == Streams::Pipes) {
        // So that a program that has ended makes `Say` fail, rather than end this one.
        std::signal(SIGPIPE, SIG_IGN);
        const auto input = MakePipe();
        _input = input[1];
        child[0] = input[0];
        // The destructor does not run for an object whose constructor throws, so the first pipe is
        // closed by hand when the second cannot be made.
        try {
            const auto output = MakePipe();
            _output = output[0];
            child[1] = output[1];
        } catch (const std::exception&) {
            close(child[0]);
            ClosePipes();
            throw;
        }
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (streams == Streams::Pipes) {
        posix_spawn_file_actions_adddup2(&actions, child[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, child[1], STDOUT_FILENO);
    } else {
        // `Write` has already created the file, so it can be opened without O_CREAT.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, _files.Write("out", "").c_str(), O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, _files.Write("err", "").c_str(), O_WRONLY, 0);
    // The error number is the return value here, not `errno`.
    const int failure = posix_spawn(&_id, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // If this program kept the child's writing end open, `Hear` would never meet the end of the
    // output.
    for (const int end : child) {
        if (end >= 0) close(end);
    }
    if (failure) {
        ClosePipes();
        throw FileError("run", argv[0], failure);
    }
}

Process::~Process() {
    // The kill comes first, or `Wait` would block for as long as the program runs.
    Signal(SIGKILL);
    Wait();
    ClosePipes();
}

void Process::ClosePipes() {
    for (int* end : {&_input, &_output}) {
        // Leaving -1 behind makes a second call harmless.
        if (*end >= 0) close(std::exchange(*end, -1));
    }
}

int Process::Wait() {
    // The child can be collected only once, so later calls give the kept status. A program ended
    // by SIGKILL, which is 9, gives 137.
    if (int status = 0; _status < 0 && waitpid(_id, &status, 0) == _id) {
        _status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return _status;
}

void Process::Signal(int signal) const {
    // Once the child is collected, the system may give its id to another process.
    if (_status < 0) kill(_id, signal);
}

std::string Process::Output() const {
    return Files::Read(_files.Path("out"));
}

std::string Process::Errors() const {
    return Files::Read(_files.Path("err"));
}

void Process::Say(std::string_view line) const {
    const std::string text = std::string(line) + '\n';
    // A pipe may take only part of the text, so the loop goes on from what was written.
    for (size_t written = 0; written < text.size();) {
        const ssize_t count = write(_input, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) throw FileError("write to", "a program's input", errno);
        written += static_cast<size_t>(count);
    }
}

std::string Process::Hear() {
    size_t end;
    // One read may bring more than a line: from "a\nb" this returns "a" and keeps "b" for the next
    // call.
    while ((end = _heard.find('\n')) == std::string::npos) {
        char buffer[256];
        const ssize_t count = read(_output, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) throw FileError("read from", "a program's output", errno);
        // The end of the output; an unfinished last line is not returned.
        if (count == 0) throw Error("the program ended without answering: {}", Errors());
        _heard.append(buffer, static_cast<size_t>(count));
    }
    std::string line = _heard.substr(0, end);
    _heard.erase(0, end + 1);
    return line;
}

bool Process::WaitFor(std::string_view text) const {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while ((Output() + Errors()).find(text) == std::string::npos) {
        // Checked after the search, so the text is looked for at least once.
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

}  // namespace ringside
