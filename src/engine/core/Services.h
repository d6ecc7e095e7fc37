#pragma once

#include <memory>
#include <vector>

#include "engine/core/Class.h"

namespace ringside {

/// The running engine's modules and every store that would otherwise be a global. Main thread only.
///
/// Each is made when it is first asked for, and all end with the engine, the youngest first. So a service that needs
/// another in its destructor asks for it in its constructor.
class Services {
public:
    Services();
    Services(const Services&) = delete;
    ~Services();

    template <class T>
    static T* Find() {
        const size_t index = indexOf<T>;
        return current && index < current->_byIndex.size() ? static_cast<T*>(current->_byIndex[index]) : nullptr;
    }

    /// Makes the service now, with arguments.
    template <class T, class... Args>
    static T& Make(Args&&... args) {
        Services& services = Current();
        if constexpr (detail::ObjectType<T>) {
            const Ref<T> made = New<T>(std::forward<Args>(args)...);
            services.Keep(indexOf<T>, std::shared_ptr<void>(made.Get(), [made](void*) { DestroyImmediate(made); }));
        } else {
            services.Keep(indexOf<T>, std::make_shared<T>(std::forward<Args>(args)...));
        }
        return *Find<T>();
    }

private:
    struct Entry {
        size_t index;
        std::shared_ptr<void> service;
    };

    static Services& Current();
    void Keep(size_t index, std::shared_ptr<void> service);

    static inline constinit Services* current = nullptr;
    static inline constinit size_t typeCount = 0;
    template <class T>
    static inline const size_t indexOf = typeCount++;

    std::vector<void*> _byIndex;
    std::vector<Entry> _byAge;
};

/// The running engine's one `T`. Throws when no engine runs.
template <class T>
T& Service() {
    T* service = Services::Find<T>();
    return service ? *service : Services::Make<T>();
}

}  // namespace ringside
