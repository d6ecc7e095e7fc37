#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

#include "engine/core/Error.h"

namespace ringside {

SharedLibrary::SharedLibrary(const char* file) : _file(file), _handle(dlopen(file, RTLD_NOW | RTLD_LOCAL)) {
    if (!_handle) throw Error("{} cannot be opened: {}", file, dlerror());
}

void* SharedLibrary::Find(const char* name) const {
    void* function = dlsym(_handle, name);
    if (!function) throw Error("{} lacks {}", _file, name);
    return function;
}

}  // namespace ringside
