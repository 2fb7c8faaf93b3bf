# 64-bit Windows with Debian's MinGW-w64 cross compiler (POSIX threads), against MPFR built for
# it from Debian's sources by tools/build-cross-deps, which this builds when its cache lacks it.
# Programs are linked statically, the C++ runtime, libgcc and winpthread included, so that they
# run from a bare folder. Target programs run under wine64, in a Wine prefix of the build
# folder's own, created once at configure time.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# The try-compile projects see the prefix without building anything again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TARVIK_WINDOWS_DEPS)
if(NOT TARVIK_WINDOWS_DEPS)
    execute_process(
        COMMAND ${CMAKE_CURRENT_LIST_DIR}/../tools/build-cross-deps windows
        OUTPUT_VARIABLE TARVIK_WINDOWS_DEPS OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    set(TARVIK_WINDOWS_DEPS ${TARVIK_WINDOWS_DEPS} CACHE PATH
        "Prefix of MPFR built for Windows (tools/build-cross-deps windows)")
endif()
# The libraries are linked by name, as the installed package names them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -L${TARVIK_WINDOWS_DEPS}/lib")

# Libraries, headers and packages come from the target's folders only, so that none of the
# build machine's is taken by mistake. The JSON parsers are header-only: they are seen through
# a folder that holds their headers alone, not all of /usr/include.
set(tarvik_target_headers ${CMAKE_BINARY_DIR}/target-headers)
if(NOT EXISTS ${tarvik_target_headers}/include/nlohmann)
    file(COPY /usr/share/cmake/nlohmann_json DESTINATION ${tarvik_target_headers}/share/cmake)
    file(MAKE_DIRECTORY ${tarvik_target_headers}/include)
    file(CREATE_LINK /usr/include/nlohmann ${tarvik_target_headers}/include/nlohmann SYMBOLIC)
endif()
if(NOT EXISTS ${tarvik_target_headers}/include/rapidjson)
    file(MAKE_DIRECTORY ${tarvik_target_headers}/include)
    file(CREATE_LINK /usr/include/rapidjson ${tarvik_target_headers}/include/rapidjson SYMBOLIC)
endif()
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${TARVIK_WINDOWS_DEPS} ${tarvik_target_headers})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(TARVIK_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env WINEPREFIX=${TARVIK_WINE_PREFIX} WINEDEBUG=-all
    ${CMAKE_CURRENT_LIST_DIR}/run-under-wine)
