# Compiler, linker and cache settings of the three build flavours.
set(CLOUDROAD_FLAVOUR dev CACHE STRING "dev, sanitize or release")
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -ffunction-sections -fdata-sections -pipe)
add_link_options(-fuse-ld=mold -Wl,--gc-sections)

if(CLOUDROAD_FLAVOUR STREQUAL release)
    # g++ 12 reports false overlaps and overruns inside the inlined standard library.
    add_compile_options(-O2 -Wno-restrict -Wno-array-bounds -Wno-stringop-overflow -Wno-maybe-uninitialized)
elseif(CLOUDROAD_FLAVOUR STREQUAL sanitize)
    add_compile_options(-O0 -g1 -fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=all)
    add_compile_definitions(_GLIBCXX_ASSERTIONS CLOUDROAD_SANITIZED)
    add_link_options(-fsanitize=address,undefined -Wl,--export-dynamic-symbol=dlclose)
else()
    add_compile_options(-O0 -g1)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    set(ENGINE_OPTIONS -O1 -Wno-maybe-uninitialized)
endif()

# With these settings checkouts share their objects, precompiled headers included.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_INODECACHE=1
        CCACHE_DEPEND=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
