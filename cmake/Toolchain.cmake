# Compiler, linker and cache settings of the three build flavours.
set(CLOUDROAD_FLAVOUR dev CACHE STRING "dev, sanitize or release")
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

if(CLOUDROAD_FLAVOUR STREQUAL release)
    set(FLAVOUR_OPTIONS -O2)
elseif(CLOUDROAD_FLAVOUR STREQUAL sanitize)
    set(SANITIZERS -fsanitize=address,undefined -fno-sanitize=vptr,function)
    set(FLAVOUR_OPTIONS -O1 -fno-omit-frame-pointer -g1 -D_GLIBCXX_ASSERTIONS -DCLOUDROAD_SANITIZED ${SANITIZERS}
        -fno-sanitize-recover=all -fsanitize-address-outline-instrumentation)
    add_link_options(${SANITIZERS})
else()
    set(FLAVOUR_OPTIONS -O0 -g1 -D_GLIBCXX_ASSERTIONS)
    set(ENGINE_OPTIONS -O1)
endif()

add_compile_options(${FLAVOUR_OPTIONS} -ffunction-sections -fdata-sections -Wall -Wextra -Werror
    -Wno-missing-field-initializers -Wno-missing-braces -Wno-unused-lambda-capture -Wno-overloaded-virtual
    -Wno-potentially-evaluated-expression -Wno-bitwise-instead-of-logical)
add_link_options(-fuse-ld=mold -Wl,--gc-sections)

# With these settings checkouts share their objects. The cache keeps its check of headers changed while they were being
# compiled: a header that a merge or an editor rewrites mid-build would otherwise be filed under its new contents with
# an object made from its old ones, and every checkout would then be handed that object.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_INODECACHE=1
        CCACHE_DEPEND=1 CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
endif()

# CMake's own precompiled headers name the checkout inside, which would keep the cache from sharing anything built
# with them. These are compiled from standard input, in the root folder, instead.
function(add_precompiled_header name)
    cmake_parse_arguments(PARSE_ARGV 1 PCH "" "" "FROM;OPTIONS")
    list(TRANSFORM PCH_FROM PREPEND ${CMAKE_SOURCE_DIR}/cmake/)
    add_custom_command(OUTPUT ${name}.pch DEPENDS ${PCH_FROM} ${CMAKE_CXX_COMPILER} COMMENT "Precompiling ${name}.pch"
        COMMAND cat ${PCH_FROM} | ${CMAKE_CXX_COMPILER} -std=c++20 ${FLAVOUR_OPTIONS} ${PCH_OPTIONS} -g0
            -fpch-instantiate-templates -Xclang -fno-pch-timestamp -x c++-header - -o ${CMAKE_BINARY_DIR}/${name}.pch
        WORKING_DIRECTORY /)
    add_custom_target(${name}-pch DEPENDS ${name}.pch)
endfunction()

function(use_precompiled_header name)
    foreach(target ${ARGN})
        target_compile_options(${target} PRIVATE "SHELL:-include-pch ${name}.pch")
        add_dependencies(${target} ${name}-pch)
        get_target_property(sources ${target} SOURCES)
        set_source_files_properties(${sources} PROPERTIES OBJECT_DEPENDS ${CMAKE_BINARY_DIR}/${name}.pch)
    endforeach()
endfunction()
