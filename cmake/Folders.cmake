# Makes the library `name` of every source below `folder`.
#
# Lua and GLSL files there are compiled in: `#include "engine/script/Math.lua.inc"` is that file as a string literal.
function(ringside_library name folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    add_library(${name} STATIC ${sources})

    file(GLOB_RECURSE texts CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${folder}/*.lua ${folder}/*.glsl)
    foreach(file IN LISTS texts)
        file(READ ${file} text)
        file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/embedded/${file}.inc CONTENT "R\"embedded(@text@)embedded\"\n" @ONLY)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    endforeach()
    target_include_directories(${name} PRIVATE ${CMAKE_BINARY_DIR}/embedded)
endfunction()

# Links `target` privately against libraries that pkg-config knows.
function(ringside_use target)
    foreach(package IN LISTS ARGN)
        string(MAKE_C_IDENTIFIER ${package} id)
        pkg_check_modules(${id} REQUIRED QUIET IMPORTED_TARGET ${package})
        target_link_libraries(${target} PRIVATE PkgConfig::${id})
    endforeach()
endfunction()

# Gives `target` only the headers of libraries that pkg-config knows, for those that it opens itself when first needed.
function(ringside_use_headers target)
    foreach(package IN LISTS ARGN)
        string(MAKE_C_IDENTIFIER ${package} id)
        pkg_check_modules(${id} REQUIRED QUIET ${package})
        target_include_directories(${target} SYSTEM PRIVATE ${${id}_INCLUDE_DIRS})
        target_compile_options(${target} PRIVATE ${${id}_CFLAGS_OTHER})
    endforeach()
endfunction()

# The same as `ringside_use`, but taking the archives of those in `RINGSIDE_ARCHIVES` where the system has them: each shared library costs
# every start time before main, and pages of memory of its own.
set(RINGSIDE_ARCHIVES fontconfig freetype png16 brotlidec brotlicommon expat luajit-5.1 stb)
function(ringside_use_archives target)
    foreach(package IN LISTS ARGN)
        string(MAKE_C_IDENTIFIER ${package} id)
        pkg_check_modules(${id} REQUIRED QUIET ${package})
        target_include_directories(${target} SYSTEM PRIVATE ${${id}_STATIC_INCLUDE_DIRS})
        foreach(library IN LISTS ${id}_STATIC_LIBRARIES)
            if(library IN_LIST RINGSIDE_ARCHIVES)
                find_library(RINGSIDE_ARCHIVE_${library} NAMES lib${library}.a HINTS ${${id}_STATIC_LIBRARY_DIRS})
            endif()
            if(RINGSIDE_ARCHIVE_${library})
                target_link_libraries(${target} PRIVATE ${RINGSIDE_ARCHIVE_${library}})
            else()
                target_link_libraries(${target} PRIVATE ${library})
            endif()
        endforeach()
    endforeach()
endfunction()
