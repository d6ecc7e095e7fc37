#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <optional>

#include "platform/PlatformCallback.h"

namespace ringside {

/// Carries results from any thread to the main one, in order. The lock is held for one step at a time and never around
/// a callback, and an empty queue is looked at without it.
template <class Result>
class ResultQueue {
public:
    void Post(Result result) {
        std::lock_guard lock(_mutex);
        _results.push_back(std::move(result));
        _count = _results.size();
    }

    /// Delivers until nothing is left, so also what the callbacks post. After one that fails, the rest wait.
    void Drain() {
        while (const std::optional<Result> next = TakeOne()) {
            if (!next->Deliver()) return;
        }
    }

    /// Delivers what is here now. What the callbacks post waits.
    void DeliverBatch() {
        if (_count == 0) return;
        std::deque<Result> batch;
        {
            std::lock_guard lock(_mutex);
            batch.swap(_results);
            _count = 0;
        }
        for (const Result& result : batch) result.Deliver();
    }

    std::deque<Result> Peek() {
        std::lock_guard lock(_mutex);
        return _results;
    }

private:
    std::optional<Result> TakeOne() {
        if (_count == 0) return std::nullopt;
        std::lock_guard lock(_mutex);
        Result first = std::move(_results.front());
        _results.pop_front();
        _count = _results.size();
        return first;
    }

    std::mutex _mutex;
    std::deque<Result> _results;
    std::atomic<size_t> _count = 0;
};

}  // namespace ringside
