/*
 * Runs posted jobs one at a time, in order, on a worker started by the first of them. One mutex
 * guards all shared state, and one condition wakes both the worker and whoever waits for idleness.
 */
#include "engine/core/Background.h"

namespace ringside {

Background::~Background() {
    {
        std::lock_guard lock(_mutex);
        _closing = true;
    }
    _changed.notify_all();
    if (_worker.joinable()) _worker.join();
    // Jobs not yet begun are dropped without running. Their tickets lock `_mutex` as they go, so
    // it must be free here.
    _jobs.clear();
    // What runs on them may start another, as the window's maker starts the driver.
    for (std::vector<std::thread> threads;; threads.clear()) {
        {
            std::lock_guard lock(_mutex);
            threads.swap(_threads);
        }
        if (threads.empty()) break;
        for (std::thread& thread : threads) thread.join();
    }
}

Background::Ticket Background::BeginWork() {
    std::lock_guard lock(_mutex);
    ++_inFlight;
    return {this, [this](void*) {
                std::lock_guard ending(_mutex);
                --_inFlight;
                _changed.notify_all();
            }};
}

void Background::Post(std::function<void()> job) {
    // Taken before the lock, since BeginWork locks the same mutex, which is not recursive.
    Ticket ticket = BeginWork();
    std::lock_guard lock(_mutex);
    _jobs.emplace_back(std::move(job), std::move(ticket));
    if (!_worker.joinable()) _worker = std::thread(&Background::Work, this);
    _changed.notify_all();
}

void Background::WaitUntilIdle(double seconds) {
    std::unique_lock lock(_mutex);
    _changed.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return _inFlight == 0; });
}

void Background::Work() {
    for (;;) {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [&] { return _closing || !_jobs.empty(); });
        if (_closing) return;
        // Moved out so that job and ticket die at the end of this pass, after the unlock; the
        // ticket's end needs the mutex.
        const auto [job, ticket] = std::move(_jobs.front());
        _jobs.pop_front();
        lock.unlock();
        job();
    }
}

}  // namespace ringside
