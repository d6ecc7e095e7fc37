#pragma once

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Task.h"

namespace ringside {

/// Work that goes on beside the frames: a worker thread for loads, and the count of all that is in flight, which a
/// headless run slows down for.
class Background {
public:
    /// Counts as work in flight until its last copy is gone. Any thread may drop it, while the engine runs.
    using Ticket = std::shared_ptr<void>;

    ~Background();

    Ticket BeginWork();
    void Post(std::function<void()> job);

    /// Runs `job` at once on a thread of its own, beside the worker, for start-up work that must not wait behind loads
    /// nor they behind it. The thread is this object's: it is joined as the engine ends. Any thread may call this.
    template <class Job>
    std::future<std::invoke_result_t<Job>> Start(Job job) {
        auto packaged = std::packaged_task<std::invoke_result_t<Job>()>(std::move(job));
        auto outcome = packaged.get_future();
        std::lock_guard lock(_mutex);
        _threads.emplace_back([packaged = std::move(packaged)]() mutable { packaged(); });
        return outcome;
    }

    /// Returns as soon as nothing is in flight, and after `seconds` at the latest.
    void WaitUntilIdle(double seconds);

private:
    void Work();

    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<std::pair<std::function<void()>, Ticket>> _jobs;
    int _inFlight = 0;
    bool _closing = false;
    std::thread _worker;
    std::vector<std::thread> _threads;
};

/// Runs `job` on the worker and hands over its result or its error in a later frame. The job holds only plain values.
template <class Job>
Task<std::invoke_result_t<Job>> InBackground(Job job) {
    const auto packaged = std::make_shared<std::packaged_task<std::invoke_result_t<Job>()>>(std::move(job));
    auto outcome = packaged->get_future();
    Service<Background>().Post([packaged] { (*packaged)(); });
    do {
        co_await NextFrame();
    } while (outcome.wait_for(std::chrono::seconds(0)) != std::future_status::ready);
    co_return outcome.get();
}

}  // namespace ringside
