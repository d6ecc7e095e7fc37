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
