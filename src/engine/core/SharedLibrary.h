#pragma once

#include <chrono>

namespace ringside {

/// A shared library that is opened when it is first needed rather than linked, so that a start pays, before `main` and
/// in memory, only for the libraries that it uses. It stays open for the process.
class SharedLibrary {
public:
    /// Throws an `Error` when it cannot be opened.
    explicit SharedLibrary(const char* file);

    /// Sets `function` to the library's function of that name. Throws an `Error` when the library lacks it.
    template <class Function>
    const SharedLibrary& Find(Function& function, const char* name) const {
        function = reinterpret_cast<Function>(Find(name));
        return *this;
    }

private:
    void* Find(const char* name) const;

    const char* _file;
    void* _handle;
};

/// The dynamic loader takes one library at a time. While the graphics driver loads on the way to the first picture, a
/// large library that the picture does not need waits its turn rather than make the driver wait for it.
class DriverLoading {
public:
    /// From the thread that sets the driver's loading going, before it starts.
    static void Begin();
    /// Once the driver has loaded, or could not.
    static void End();
    /// Returns once no driver is loading, or after `limit`.
    static void Await(std::chrono::milliseconds limit);
};

}  // namespace ringside

// A table of a library's functions names each function once, in a list `LIST(X)` of `X(prefix, name)`: the table is a
// struct of `LIST(RINGSIDE_FUNCTION_MEMBER)`, a member `name` of the type that the library's header gives `prefixname`,
// and `LIST(RINGSIDE_FIND_FUNCTION)` fills the struct `functions` from the `SharedLibrary` `library`.
#define RINGSIDE_FUNCTION_MEMBER(prefix, name) decltype(&prefix##name) name;
#define RINGSIDE_FIND_FUNCTION(prefix, name) library.Find(functions.name, #prefix #name);

// Fills the table `functions` with those of `LIST` from the library `file`. Throws an `Error` when it is missing or
// lacks one.
#define RINGSIDE_FIND_FUNCTIONS(LIST, file)            \
    {                                                  \
        const ::ringside::SharedLibrary library(file); \
        LIST(RINGSIDE_FIND_FUNCTION)                   \
    }

// A table `Table` of the functions of `LIST` from the library `file`. Kept in a function's static, it opens the library
// at the first call, from any thread, and a call after a failure tries again.
#define RINGSIDE_LIBRARY(Table, LIST, file) \
    [] {                                    \
        Table functions{};                  \
        RINGSIDE_FIND_FUNCTIONS(LIST, file) \
        return functions;                   \
    }()
