/*
 * Opens libraries and looks up their functions at run time, and keeps a locked count of driver
 * loads on which other threads can wait.
 */
#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

#include <condition_variable>
#include <mutex>

#include "engine/core/Error.h"

namespace ringside {

// `RTLD_NOW` resolves the library's symbols here, so a missing one fails the opening and not a
// later call.
SharedLibrary::SharedLibrary(const char* file) : _file(file), _handle(dlopen(file, RTLD_NOW | RTLD_LOCAL)) {
    if (!_handle) throw Error("{} cannot be opened: {}", file, dlerror());
}

void* SharedLibrary::Find(const char* name) const {
    void* function = dlsym(_handle, name);
    if (!function) throw Error("{} lacks {}", _file, name);
    return function;
}

namespace {

struct Loading {
    std::mutex mutex;
    std::condition_variable ended;
    int drivers = 0;
};

Loading& TheLoading() {
    static Loading loading;
    return loading;
}

}  // namespace

void DriverLoading::Begin() {
    Loading& loading = TheLoading();
    const std::lock_guard lock(loading.mutex);
    ++loading.drivers;
}

void DriverLoading::End() {
    Loading& loading = TheLoading();
    {
        // Unlocked before the notification, so that a woken thread need not wait for this one to
        // release the mutex.
        const std::lock_guard lock(loading.mutex);
        --loading.drivers;
    }
    loading.ended.notify_all();
}

void DriverLoading::Await(std::chrono::milliseconds limit) {
    Loading& loading = TheLoading();
    std::unique_lock lock(loading.mutex);
    // The count is tested before any waiting, so with no driver loading this returns at once. A
    // timeout returns in the same way.
    loading.ended.wait_for(lock, limit, [&] { return loading.drivers == 0; });
}

}  // namespace ringside
