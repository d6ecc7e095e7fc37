#pragma once

#include "engine/core/Class.h"
#include "engine/core/SafeList.h"

namespace ringside {

/// The callbacks of one event, called in the order they were added. An error in one is logged and stops no other.
template <class... Args>
class Listeners {
public:
    using Callback = Delegate<void(Args...)>;
    /// Never 0.
    using Id = uint64_t;

    /// Gives the class whose `Member` this is the script methods `AddListener`, `RemoveListener` and
    /// `RemoveAllListeners`.
    template <auto Member, class Owner>
    static void DescribeIn(Class<Owner>& c) {
        c.Method("AddListener",
                 [](Owner& self, Callback callback) {
                     return self.IsAlive() ? (self.*Member).Add(std::move(callback)) : 0;
                 })
            .Method("RemoveListener", [](Owner& self, Id id) { (self.*Member).Remove(id); })
            .Method("RemoveAllListeners", [](Owner& self) { (self.*Member).Clear(); })
            .Holds(Member);
    }

    Id Add(Callback callback) { return _callbacks.Add(std::move(callback)); }
    void Remove(Id id) { _callbacks.RemoveTicket(id); }
    void Clear() { _callbacks.Clear(); }

    /// The caller keeps the owner's memory alive meanwhile.
    void Invoke(const Args&... args) {
        _callbacks.ForEach([&](const Callback& callback) { callback.Try(args...); });
    }

    template <class Visit>
    void ForEachReference(const Visit& visit) const {
        _callbacks.ForEachInPlace([&](const Callback& callback) {
            if (callback) visit(callback.GetTarget().Get());
        });
    }

private:
    SafeList<Callback> _callbacks;
};

}  // namespace ringside
