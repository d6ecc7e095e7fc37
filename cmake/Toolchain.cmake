if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    message(FATAL_ERROR "GCC 12 destroys a lambda written inside a co_await twice. Build with Clang 19.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# Fights must replay to the last unit on every build, so products and sums are never fused.
add_compile_options(-ffp-contract=off)
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -Wimplicit-fallthrough -Werror)
# The standard library of Debian 12 trips over its own deprecations in stable_sort.
add_compile_options(-Wno-deprecated-declarations)
add_compile_options(-gline-tables-only -fdebug-compilation-dir=.)

# A checked build turns the code's own rules (RINGSIDE_CHECK) into failures; it is otherwise a release build.
option(RINGSIDE_CHECKED "Check the code's own rules as it runs" OFF)
if(RINGSIDE_CHECKED)
    add_compile_definitions(RINGSIDE_CHECKED)
endif()

set(RINGSIDE_SANITIZE "" CACHE STRING "Sanitizers to build with, as -fsanitize takes them")
if(RINGSIDE_SANITIZE)
    set(CMAKE_CXX_FLAGS_RELEASE "-O1")
    add_compile_options(-fsanitize=${RINGSIDE_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${RINGSIDE_SANITIZE})
else()
    set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
    # Every start maps and faults in the program, so code that nothing calls and twins of a template cost it time and
    # memory.
    add_compile_options(-ffunction-sections -fdata-sections)
    add_link_options(LINKER:--gc-sections LINKER:--icf=safe)
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
add_link_options(LINKER:--as-needed)

# With paths made relative, every checkout on a machine shares one cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
